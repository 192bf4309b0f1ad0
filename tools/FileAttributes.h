// What a file carries besides its bytes, owner, group and mode, given to the
// new file that takes its place, as careful editors give it: its extended
// attributes, its access control list among them, and its file attributes
// (`chattr`).
#pragma once

#include "tools/FileCalls.h"

namespace vesk::tools {

// Gives the open file `to` the extended attributes of the open file `from`,
// every one that this program can see (user.*, the access control list
// system.posix_acl_access, security.*, and trusted.* for root), and takes
// from it those that `from` has not (an access control list it was given by
// its folder's default one, say). 0, or the reason as an errno value when one
// cannot be read, given (with `calls.setAttribute`) or taken away. A file
// system without extended attributes has none to give.
int CopyExtendedAttributes(int from, int to, const FileCalls& calls);

// Gives the open file `to`, while it is still empty, those file attributes
// of `from` that a new file may take (no copy on write, no atime, no dump,
// synchronous writes, compression): each where the file system and this
// program's rights allow it, the rest left. Immutable and append-only are
// never given: the file could not take its place then.
void CopyFileFlags(int from, int to);

}  // namespace vesk::tools
