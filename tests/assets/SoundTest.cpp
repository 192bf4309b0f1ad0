// The game's sounds: every WAV parses as mono PCM; the sounds the game plays
// at note frequencies hold a tone whose pitch is a whole number of semitones
// from their sample rate, so the note table plays them in tune.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "tests/assets/AssetFiles.h"

namespace vesk::test {
namespace {

const char* const kWaves[] = {"JUMP.WAV",     "WATERJMP.WAV", "WATER.WAV",    "FLIES.WAV",
                              "LOGS.WAV",     "ENEMY.WAV",    "PLOF.WAV",     "HIT.WAV",
                              "HOPPER.WAV",   "BEE.WAV",      "XYLOFOON.WAV", "FLUTE.WAV",
                              "CLARINET.WAV", "AU.WAV"};

TEST(Sounds, EveryWaveIsMonoPcmWithSound) {
  for (const char* name : kWaves) {
    std::string why;
    const auto w = readWave(name, &why);
    ASSERT_TRUE(w) << name << ": " << why;
    EXPECT_EQ(w->channels, 1) << name;
    EXPECT_TRUE(w->bits == 8 || w->bits == 16) << name;
    EXPECT_GE(w->sampleRate, 4000) << name;
    const double seconds = static_cast<double>(w->samples.size()) / w->sampleRate;
    EXPECT_GT(seconds, 0.05) << name;
    EXPECT_LT(seconds, 1.0) << name << " is too long for a sound effect";
    double peak = 0;
    for (double v : w->samples) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.3) << name << " is nearly silent";
    EXPECT_LT(std::abs(w->samples.back()), 0.02) << name << " ends with a click";
  }
}

struct Tuned {
  const char* name;
  int lowestNote, highestNote;  // the note frequencies the game plays it at
};

void PrintTo(const Tuned& t, std::ostream* os) { *os << t.name; }

double noteFrequency(int note) { return 440.0 * std::pow(2.0, (note - 35) / 12.0); }

class TunedSounds : public ::testing::TestWithParam<Tuned> {};

TEST_P(TunedSounds, ToneIsAWholeNumberOfSemitonesFromTheSampleRate) {
  const Tuned& t = GetParam();
  std::string why;
  const auto w = readWave(t.name, &why);
  ASSERT_TRUE(w) << t.name << ": " << why;
  const double pitch = measurePitch(w->samples, w->sampleRate, 100.0, w->sampleRate / 3.0);
  ASSERT_GT(pitch, 0) << t.name << ": no steady tone found";
  const double semitones = 12.0 * std::log2(pitch / w->sampleRate);
  EXPECT_NEAR(semitones, std::round(semitones), 0.1)
      << t.name << " measures " << pitch << " Hz at " << w->sampleRate << " Hz";
  // Played at its notes, it sounds within a pleasant range.
  const double ratio = pitch / w->sampleRate;
  EXPECT_GE(noteFrequency(t.lowestNote) * ratio, 150.0) << t.name;
  EXPECT_LE(noteFrequency(t.highestNote) * ratio, 5000.0) << t.name;
}

INSTANTIATE_TEST_SUITE_P(NoteTable, TunedSounds,
                         ::testing::Values(Tuned{"FLIES.WAV", 61, 80}, Tuned{"HIT.WAV", 114, 130},
                                           Tuned{"XYLOFOON.WAV", 96, 120},
                                           Tuned{"FLUTE.WAV", 96, 120},
                                           Tuned{"CLARINET.WAV", 96, 120}),
                         [](const auto& param) {
                           std::string n = param.param.name;
                           return n.substr(0, n.find('.'));
                         });

// Sounds the game plays at set rates (not notes) are recorded near the middle
// of those rates, so that none is sped up or slowed down beyond recognition.
TEST(Sounds, PlayRatesStayWithinAnOctaveOfTheRecordedRate) {
  struct Rates {
    const char* name;
    int lowest, highest;
  };
  for (const Rates& r : {Rates{"LOGS.WAV", 8001, 15999}, Rates{"AU.WAV", 30000, 48000},
                         Rates{"WATERJMP.WAV", 60000, 70000}}) {
    std::string why;
    const auto w = readWave(r.name, &why);
    ASSERT_TRUE(w) << r.name << ": " << why;
    EXPECT_GE(r.lowest * 2, w->sampleRate) << r.name;
    EXPECT_LE(r.highest, w->sampleRate * 2) << r.name;
  }
}

// The measurement itself: a pure tone of known pitch is found to within a cent.
TEST(PitchMeasure, FindsAKnownTone) {
  for (double hz : {689.0625, 1000.0, 440.0}) {
    std::vector<double> s(8000);
    for (size_t i = 0; i < s.size(); ++i)
      s[i] = 0.7 * std::sin(6.283185307179586 * hz * static_cast<double>(i) / 32000.0);
    EXPECT_NEAR(measurePitch(s, 32000, 100, 8000), hz, hz * 0.0006);
  }
}

}  // namespace
}  // namespace vesk::test
