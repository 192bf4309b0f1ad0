// Standard MIDI Files, checked before the mixer is given one: the mixer
// "loads" nearly anything and can spin on garbage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vesk {

// MIDI files larger than this are refused: the synthesiser makes a record
// of every event, so a file costs it many times its size. Measured, a small
// program that played a 9 KB file peaked at 29 MB (most of it the
// soundfont), a 1 MB file of notes at 46 MB, an 8 MB one at 174 MB. The
// title music is 9 KB.
inline constexpr size_t MaxMidiBytes = 1024 * 1024;

// Empty when the bytes are a Standard MIDI File of at most MaxMidiBytes: an
// "MThd" chunk of at least six bytes with format 0, 1 or 2, at least one
// track and a non-zero division, followed by at least one complete "MTrk"
// chunk, with no chunk running past the end. Otherwise a message naming the
// file and the fault. The name labels the message: give the path of a file
// read from disk.
std::string CheckMidi(std::span<const uint8_t> bytes, std::string_view name);

// The playing time in seconds of a file that passes CheckMidi: from its start
// to its last event (the latest end of track), through the tempo changes of
// all its tracks. Nothing when the time is unknown: a track's events cannot be
// read, or the division counts SMPTE frames (the synthesiser plays only
// divisions in ticks a quarter note).
std::optional<double> MidiSeconds(std::span<const uint8_t> bytes);

}  // namespace vesk
