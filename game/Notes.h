// The note table: the playback frequencies at which one sample plays the
// notes of the jingles, the ending's melody and the rising stomp sound.
#pragma once

#include <cstdint>

namespace vesk::game {

inline constexpr int32_t NoteCount = 144;

// The frequency in Hz of note 0 to 143 (note 35 is 440 Hz, twelve notes to
// the octave). A note outside the table answers the nearest end of it, so a
// long chain of stomps keeps its highest note instead of reading past the end.
int32_t NoteFrequency(int32_t note);

}  // namespace vesk::game
