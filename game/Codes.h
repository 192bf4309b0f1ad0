// The game's vocabulary: how a level ended, the user events its objects send
// each other, what an object is (its own bound bits), the sound samples by id,
// the object codes the maps place, and the volumes the sounds are played at.
// These numbers are defined here and nowhere else: the map generators
// (content/maps/gen/codes.py) read the object codes from this file, by their
// names, so keep each on a line of its own as `inline constexpr int32_t
// NameCode = N;`.
#pragma once

#include <cstdint>

namespace vesk::game {

// How a level ended (`exitcode`). A state that no level has left yet holds
// `ExitCode{}`, the word 0, which names no ending.
enum class ExitCode : int32_t { ExitLevelDone = 1, ExitDied = 2, ExitQuit = 3, ExitAdvanced = 4 };
using enum ExitCode;

// An exit code travels as the first word of the main character's
// `EndLevelEvent`; these two are the only places it becomes a word and back.
constexpr int32_t exitCodeWord(ExitCode c) { return static_cast<int32_t>(c); }
constexpr ExitCode exitCodeFromWord(int32_t w) { return static_cast<ExitCode>(w); }

// User events.
inline constexpr int32_t EndLevelEvent = 1;
inline constexpr int32_t GameOverEvent = 2;
inline constexpr int32_t BlinkOffEvent = 10;
inline constexpr int32_t StopEvent = 11;
inline constexpr int32_t HealthEvent = 20;

// Own-bound bits: what an object is, for what bounces off or collides with it.
inline constexpr int32_t MainCharBound = 1;
inline constexpr int32_t ItemBound = 2;
inline constexpr int32_t LogBound = 4;
inline constexpr int32_t EnemyBound = 8;
inline constexpr int32_t HazardBound = 16;
inline constexpr int32_t WaterBound = 32;
inline constexpr int32_t EndingBound = 64;
inline constexpr int32_t StatusBound = 128;

// Sound samples by id.
inline constexpr int32_t JumpSample = 1;
inline constexpr int32_t WaterJumpSample = 2;
inline constexpr int32_t WaterSample = 3;
inline constexpr int32_t FliesSample = 4;
inline constexpr int32_t LogsSample = 5;
inline constexpr int32_t EnemySample = 6;
inline constexpr int32_t PlofSample = 7;
inline constexpr int32_t HitSample = 8;
inline constexpr int32_t HopperSample = 9;
inline constexpr int32_t BeeSample = 10;
inline constexpr int32_t XylofoonSample = 11;
inline constexpr int32_t FluteSample = 12;
inline constexpr int32_t ClarinetSample = 13;
inline constexpr int32_t AuSample = 14;

// Volumes out of 10000 (full), as the sounds are played.
inline constexpr int32_t VolumeNineTenths = 10000 * 9 / 10;   // 9000
inline constexpr int32_t VolumeEightNinths = 10000 * 8 / 9;   // 8888
inline constexpr int32_t VolumeSevenEighths = 10000 * 7 / 8;  // 8750
inline constexpr int32_t VolumeFiveSixths = 10000 * 5 / 6;    // 8333

// Object codes. Code 0 is made by the engine when a level starts.
inline constexpr int32_t LevelStartCode = 0;
inline constexpr int32_t FlyCode = 16;
inline constexpr int32_t FallingFlyCode = 17;
inline constexpr int32_t ButterflyCode = 18;
inline constexpr int32_t FallingButterflyCode = 19;
inline constexpr int32_t HeartCode = 20;
inline constexpr int32_t ExtraLifeCode = 21;
inline constexpr int32_t CloudCode = 26;
inline constexpr int32_t TreeCode = 27;
inline constexpr int32_t InFront1Code = 28;
inline constexpr int32_t InFront2Code = 29;
inline constexpr int32_t InFront3Code = 30;
inline constexpr int32_t WaterCode = 31;
inline constexpr int32_t SpringCode = 32;
inline constexpr int32_t HazardCode = 34;
inline constexpr int32_t EnemyCode = 128;
inline constexpr int32_t BeeCode = 129;
inline constexpr int32_t HopperCode = 130;
inline constexpr int32_t EmptyLogCode = 176;
inline constexpr int32_t FullLogCode = 192;
inline constexpr int32_t MainCharCode = 240;
inline constexpr int32_t EndingCode = 254;
inline constexpr int32_t DebrisCode = 256;
inline constexpr int32_t SplashCode = 257;
inline constexpr int32_t FlashCode = 258;
inline constexpr int32_t StatusCode = 272;

// The level numbers the game's rules name: the engine numbers the levels by
// their place in the game's list, from 1. `Level1` is level number 4.
enum class LevelNumber : int32_t {
  TitleLevel = 1,
  Level0 = 2,
  Level0b = 3,
  Level1 = 4,
  Level2 = 5
};

// The number the engine knows a level by.
constexpr int32_t levelNumber(LevelNumber n) { return static_cast<int32_t>(n); }

// The number of levels: the title and four play levels.
inline constexpr int32_t LevelCount = levelNumber(LevelNumber::Level2);

}  // namespace vesk::game
