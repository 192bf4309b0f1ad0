// The MIDI synthesizer (fluidsynth, under SDL2_mixer) loads a soundfont's
// samples in an OpenMP parallel region, whose runtime starts a thread a core
// and ends the whole process ("libgomp: Thread creation failed") when the
// system refuses one, as under a limit on processes. Those threads buy
// nothing: the game's soundfont loads as fast on one thread.
#pragma once

namespace vesk {

// OpenMP's parallel regions that the calling thread starts from here on run
// on it alone, starting no thread (OpenMP's thread count is the calling
// thread's own setting). Does nothing where OpenMP's runtime is not loaded.
void KeepOpenMpOnThisThread();

}  // namespace vesk
