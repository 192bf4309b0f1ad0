// Any bytes given to the MIDI check: accepted or refused, never a fault; and
// the playing time of what it accepts: a number of seconds, not below zero,
// or none.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/Midi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault = vesk::CheckMidi({data, size}, "fuzz.mid");
  if (fault.empty() && (size < 14 || std::memcmp(data, "MThd", 4) != 0)) __builtin_trap();
  const std::optional<double> seconds = vesk::MidiSeconds({data, size});
  if (seconds && (!fault.empty() || !(*seconds >= 0))) __builtin_trap();
  return 0;
}
