/*
 * Holds the play levels' fourteen samples and the title's music as function-local statics, built
 * on the first call and returned by reference.
 */
#include "game/Sounds.h"

#include "game/Codes.h"

namespace vesk::game {

const std::vector<SoundSample>& SoundSamples() {
  // Each entry pairs a sample id with its file name and a third number, and callers find entries
  // by id rather than by position.
  static const std::vector<SoundSample> samples{
      {JumpSample, "JUMP.WAV", 1},          {WaterSample, "WATER.WAV", 3},
      {WaterJumpSample, "WATERJMP.WAV", 8}, {FliesSample, "FLIES.WAV", 20},
      {LogsSample, "LOGS.WAV", 2},          {EnemySample, "ENEMY.WAV", 3},
      {PlofSample, "PLOF.WAV", 1},          {HitSample, "HIT.WAV", 3},
      {HopperSample, "HOPPER.WAV", 2},      {BeeSample, "BEE.WAV", 2},
      {XylofoonSample, "XYLOFOON.WAV", 8},  {FluteSample, "FLUTE.WAV", 8},
      {ClarinetSample, "CLARINET.WAV", 8},  {AuSample, "AU.WAV", 5},
  };
  return samples;
}

const Music& TitleMusic() {
  static const Music music{"Vesk.mid", true, false};
  return music;
}

}  // namespace vesk::game
