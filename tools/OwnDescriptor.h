// Which descriptor of this program an output name stands for, known by what
// it is and what it is open on, not by how the name is spelled.
#pragma once

#include <sys/stat.h>

#include <string>

namespace vesk::tools {

// True when `a` and `b` describe the same file.
bool SameFile(const struct stat& a, const struct stat& b);

// N when `folder` (a folder of /proc, with its last slash) is the descriptor
// folder of this process or of one of its threads, under any of its names
// (/dev/fd, /proc/self/fd, /proc/thread-self/fd, /proc/PID/task/TID/fd), and
// `name` is a number N; otherwise -1.
int ProcessDescriptor(const std::string& folder, const std::string& name);

// The descriptor through which this program prints (standard output, else
// standard error) when it is open for writing on the file `about`;
// otherwise -1.
int PrintingDescriptorOn(const struct stat& about);

}  // namespace vesk::tools
