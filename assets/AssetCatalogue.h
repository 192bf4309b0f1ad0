// The files the game loads by name, as the asset generator makes them: the
// pictures' unit grids and key pixels, and the sounds' sample rates and tuning.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace vesk::assets {

struct BitmapGeometry {
  std::string_view name;
  int unitWidth, unitHeight;
  int unitsAcross, unitsDown;
  int keyX, keyY;  // the pixel whose colour is drawn as transparent
  int width() const { return unitWidth * unitsAcross; }
  int height() const { return unitHeight * unitsDown; }
};

inline constexpr std::array<BitmapGeometry, 16> kBitmaps{{
    {"Qx.bmp", 20, 16, 16, 16, 0, 0},
    {"BackGr1.bmp", 80, 52, 4, 3, 160, 104},
    {"BackGr2.bmp", 80, 52, 4, 3, 160, 104},
    {"BackGr3.bmp", 80, 52, 4, 3, 160, 104},
    {"MainChar.bmp", 24, 34, 8, 1, 0, 0},
    {"Enemies.bmp", 24, 18, 4, 1, 0, 0},
    {"Bees.bmp", 20, 20, 3, 1, 0, 0},
    {"Hoppers.bmp", 20, 24, 2, 1, 0, 0},
    {"Items.bmp", 20, 16, 14, 2, 0, 0},
    {"Clouds.bmp", 40, 24, 8, 1, 0, 0},
    {"Ending.bmp", 32, 26, 9, 1, 0, 0},
    {"TreeFront.bmp", 20, 32, 9, 1, 0, 0},
    {"LogsPart.bmp", 12, 8, 1, 1, 0, 0},
    {"Status.bmp", 12, 12, 6, 1, 0, 0},
    {"Water.bmp", 20, 14, 10, 2, 0, 0},
    {"Flash.bmp", 24, 18, 5, 1, 0, 0},
}};

// A sound file. A tuned sound holds a tone whose pitch is its sample rate
// times 2^(semitones/12), so that played back at a note's frequency it sounds
// that note shifted by a whole number of semitones: in tune with concert pitch.
struct SoundGeometry {
  std::string_view name;
  int sampleRate;
  std::optional<int> semitones;  // tone pitch / sample rate = 2^(semitones/12)
};

inline constexpr std::array<SoundGeometry, 14> kSounds{{
    {"JUMP.WAV", 22050, std::nullopt},
    {"WATERJMP.WAV", 48000, std::nullopt},
    {"WATER.WAV", 22050, std::nullopt},
    {"FLIES.WAV", 4000, -24},
    {"LOGS.WAV", 12000, std::nullopt},
    {"ENEMY.WAV", 22050, std::nullopt},
    {"PLOF.WAV", 22050, std::nullopt},
    {"HIT.WAV", 44100, -72},
    {"HOPPER.WAV", 22050, std::nullopt},
    {"BEE.WAV", 22050, std::nullopt},
    {"XYLOFOON.WAV", 32000, -60},
    {"FLUTE.WAV", 32000, -60},
    {"CLARINET.WAV", 32000, -60},
    {"AU.WAV", 40000, std::nullopt},
}};

inline constexpr std::string_view kMusicFile = "Vesk.mid";

}  // namespace vesk::assets
