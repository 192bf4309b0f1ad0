// A picture written over a file in place, as careful editors write a file
// with several names: the room for it is had before an old byte changes.
#pragma once

#include <string_view>

#include "tools/FileCalls.h"

namespace vesk::tools {

// Writes `bytes` over the regular file open for writing as `fd`, from its
// start, and cuts off what is left of a longer old file. The room for the
// new length is reserved first; where the file system cannot reserve room,
// the bytes beyond the old end are written first instead. Either way a full
// disk, or a file-size limit, is found while the old bytes are all still
// there, and the file is left as it was. 0, or the reason as an errno value.
int WriteOver(int fd, std::string_view bytes, const FileCalls& calls);

}  // namespace vesk::tools
