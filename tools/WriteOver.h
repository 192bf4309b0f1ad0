// A picture written into a regular file that stays, as careful editors write
// a file with several names: the room for it is had before an old byte
// changes, and a write that fails gives the file back its old length.
#pragma once

#include <string>
#include <string_view>

#include "tools/FileCalls.h"

namespace vesk::tools {

// Writes `bytes` over the regular file open for writing as `fd`, from its
// start, and cuts off what is left of a longer old file. The room for the
// new length is reserved first; where the file system cannot reserve room,
// the bytes beyond the old end are written first instead, and the holes of
// an old file with holes (which own no room) are filled with the zero bytes
// they read as. Either way a full disk, or a file-size limit, is found while
// the old bytes are all still there, and the file is left as it was. 0, or
// the reason as an errno value.
//
// On a file system that shares blocks between files (btrfs, XFS with
// reflinks: `calls.clone` works there) room reserved is no room to write
// over, since each block written over takes a new one. There the picture is
// written first into a file of its own, unnamed, in `folder` (the file's
// own folder, with its last slash; empty for the working folder), and the
// file is then given its blocks in one call that needs no more room: a full
// disk is found while the old file is untouched. Where no such file can be
// made (a folder this program cannot write), the file is written as on any
// other file system.
int WriteOver(int fd, std::string_view bytes, const FileCalls& calls,
              const std::string& folder = {});

// Writes `bytes` into the regular file open for writing as `fd` where the
// descriptor stands (at its end when it appends), the room reserved first
// where the file system can. A write that fails cuts the file back to its
// old length and leaves the descriptor where it stood. 0, or the reason as
// an errno value.
int WriteWhereItStands(int fd, std::string_view bytes, const FileCalls& calls);

}  // namespace vesk::tools
