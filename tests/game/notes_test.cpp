// The note table's telling rows, its octaves and its ends.
#include "game/Notes.h"

#include <gtest/gtest.h>

namespace vesk::game::test {
namespace {

// Rows spread over the table; 35 gives 440 and 47 gives 880, one octave higher.
TEST(Notes, TellingRows) {
  const std::pair<int32_t, int32_t> rows[] = {
      {0, 58},      {1, 62},      {11, 110},     {23, 220},    {35, 440},    {47, 880},
      {61, 1976},   {68, 2960},   {73, 3951},    {75, 4435},   {80, 5920},   {96, 14917},
      {100, 18795}, {103, 22351}, {104, 23680},  {105, 25088}, {106, 26579}, {107, 28160},
      {108, 29834}, {109, 31609}, {112, 37589},  {114, 42192}, {115, 44701}, {116, 47359},
      {118, 53159}, {120, 59669}, {143, 225280},
  };
  for (const auto& [note, hz] : rows) EXPECT_EQ(NoteFrequency(note), hz) << "note " << note;
}

TEST(Notes, TwelveNotesDoubleTheFrequency) {
  // Starting at 12 keeps note - 12 inside the table; the tolerance of 1 allows for rounding in the
  // integer values.
  for (int32_t note = 12; note < NoteCount; ++note) {
    EXPECT_NEAR(NoteFrequency(note), 2 * NoteFrequency(note - 12), 1) << "note " << note;
  }
}

// Indexes past either end clamp: 144 and INT32_MAX answer note 143's value, -1 answers note 0's.
TEST(Notes, ANoteOutsideTheTableAnswersItsNearestEnd) {
  EXPECT_EQ(NoteFrequency(144), 225280);
  EXPECT_EQ(NoteFrequency(114 + 2 * 40), 225280);
  EXPECT_EQ(NoteFrequency(-1), 58);
  EXPECT_EQ(NoteFrequency(INT32_MAX), 225280);
}

}  // namespace
}  // namespace vesk::game::test
