#include "platform/OpenMpThreads.h"

#include "platform/SharedLibrary.h"

namespace vesk {

void KeepOpenMpOnThisThread() {
  // The runtime the synthesizer brought in, if any: never a fresh load.
  const SharedLibrary gomp("libgomp.so.1", true);
  using SetNumThreads = void (*)(int);
  if (const auto set = gomp.find<SetNumThreads>("omp_set_num_threads")) set(1);
}

}  // namespace vesk
