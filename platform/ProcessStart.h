// What a program sets up first in its process, before it opens any
// descriptor or starts any thread or child: standard streams that are open,
// and writes to a connection whose other end is gone that fail instead of
// ending the process.
#pragma once

namespace vesk {

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed (the
// program was started with a closed standard stream, as a launcher, a
// service or a script may start it). Otherwise the next descriptors the
// program opens (a pipe, the X connection) would take their numbers, and
// what the program says on standard error, or reads from standard input,
// would go to them. False where one could not be opened.
bool OpenStandardStreams();

// SIGPIPE no longer ends the process: a write to a pipe or socket whose
// reader is gone (an X server that ends between a library's check and its
// write) fails with EPIPE, which the library reports as a lost connection.
// The signal is caught by a handler that does nothing rather than ignored,
// so a program that a library starts with exec (whose handlers are reset)
// gets SIGPIPE's default action, as programs expect.
void SurviveBrokenPipes();

// Both, for the very start of `main`: a standard stream that cannot be
// opened ends the program with status 1 and a line.
void PrepareProcess();

}  // namespace vesk
