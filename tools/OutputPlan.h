// How an output path is written, decided from what it leads to and from what
// this program may do there, the way a shell's `>` would decide it. The trial
// at start and the write at the end follow the same plan, so what the trial
// accepts is what the write does.
#pragma once

#include <string>

#include "tools/OutputTarget.h"

namespace vesk::tools {

struct OutputPlan {
  enum class Way {
    Refused,     // `error` says why
    Descriptor,  // into this program's descriptor `target.descriptor`, where it stands
    InPlace,     // into the file, pipe or device itself
    Replace,     // a new file beside the target takes its name
  };
  Way way = Way::Refused;
  OutputTarget target;
  int error = 0;
};

// The plan for `path`. Nothing is opened or made: a pipe is judged by its
// access rights, since opening it would be seen by whoever reads it.
//  - A file that this program may not write (a write-protected one, unless
//    the program runs as root) is refused, whatever its number of names.
//  - A file with several names is written in place, so that each shows the
//    new picture; so is one that cannot be replaced though it can be written
//    (its folder cannot be written, or it is another user's file in a sticky
//    folder such as /tmp), as `>` writes it; and so is one whose owner and
//    group a new file could not be given (a user's own file of a group the
//    user is not in, or another user's file).
//  - Any other file, or a name with nothing there yet, is replaced.
OutputPlan PlanOutput(const std::string& path);

}  // namespace vesk::tools
