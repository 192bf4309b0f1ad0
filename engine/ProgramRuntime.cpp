/*
 * Wraps the SDL runtime as one shared owner plus two interface pointers into it.
 */
#include "engine/ProgramRuntime.h"

#include "engine/runtime/SdlRuntime.h"

namespace vesk {

ProgramRuntime makeProgramRuntime(EventLink& link, ResourceTable resources) {
  std::shared_ptr<Runtime> runtime = MakeSdlRuntime(link, resources);
  // Both pointers stay valid only while `owner` holds the runtime.
  Runtime& r = *runtime;
  return ProgramRuntime{std::move(runtime), &r, &r};
}

}  // namespace vesk
