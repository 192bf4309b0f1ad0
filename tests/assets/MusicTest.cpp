// The title music: a Standard MIDI File of General MIDI melody, bass and
// drums that lasts 45 to 90 seconds and whose tracks all end together, so
// that it loops cleanly when the game replays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/Midi.h"
#include "tests/assets/AssetFiles.h"

namespace vesk::test {
namespace {

TEST(Music, PassesTheGamesMidiCheck) {
  EXPECT_EQ(CheckMidi(embeddedFile("Vesk.mid"), "Vesk.mid"), "");
}

TEST(Music, LastsWhatItShouldAndLoopsCleanly) {
  std::string why;
  const auto m = readMidi(embeddedFile("Vesk.mid"), &why);
  ASSERT_TRUE(m) << why;
  EXPECT_TRUE(m->format == 0 || m->format == 1);
  EXPECT_GE(m->seconds, 45.0);
  EXPECT_LE(m->seconds, 90.0);
  // the game's own reading of the length, by which a loop restarts, agrees
  EXPECT_NEAR(MidiSeconds(embeddedFile("Vesk.mid")).value_or(0), m->seconds, 1e-6);
  ASSERT_FALSE(m->trackEnds.empty());
  // every track ends on the same tick, a whole number of 4/4 bars
  for (uint32_t end : m->trackEnds) EXPECT_EQ(end, m->trackEnds.front());
  EXPECT_EQ(m->trackEnds.front() % static_cast<uint32_t>(4 * m->division), 0u);
  EXPECT_EQ(m->unmatchedNotes, 0);
}

TEST(Music, HasMelodyBassAndDrums) {
  std::string why;
  const auto m = readMidi(embeddedFile("Vesk.mid"), &why);
  ASSERT_TRUE(m) << why;
  const auto& ch = m->channelsWithNotes;
  EXPECT_NE(std::find(ch.begin(), ch.end(), 9), ch.end()) << "no drums on channel 10";
  EXPECT_GE(ch.size(), 3u) << "melody, bass and drums need three channels";
  // a bass program (General MIDI 33-40) is set on some channel
  EXPECT_TRUE(std::any_of(m->programs.begin(), m->programs.end(),
                          [](int p) { return p % 128 >= 32 && p % 128 < 40; }));
}

TEST(MidiReader, RefusesBrokenFiles) {
  const auto bytes = embeddedFile("Vesk.mid");
  ASSERT_GT(bytes.size(), 100u);
  std::string why;
  EXPECT_FALSE(readMidi(bytes.first(bytes.size() / 2), &why));
  EXPECT_FALSE(readMidi(bytes.first(10), &why));
}

}  // namespace
}  // namespace vesk::test
