// What a program sets up first in its process, before it opens any
// descriptor or starts any thread or child: standard streams that are open,
// writes to a connection whose other end is gone that fail instead of
// ending the process, and children whose ends it can read.
#pragma once

namespace vesk {

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed (the
// program was started with a closed standard stream, as a launcher, a
// service or a script may start it). Otherwise the next descriptors the
// program opens (a pipe, the X connection) would take their numbers, and
// what the program says on standard error, or reads from standard input,
// would go to them. Each is opened so that using it fails as on the closed
// stream (EBADF): a write to a closed standard output still counts as
// failed. False where one could not be opened.
bool OpenStandardStreams();

// SIGPIPE does not end the process: a write to a pipe or socket whose
// reader is gone (an X server that ends between a library's check and its
// write) fails with EPIPE, which the library reports as a lost connection.
// The signal is caught by a handler that does nothing rather than ignored,
// so a program that a library starts with exec (whose handlers are reset)
// gets SIGPIPE's default action, as programs expect.
void SurviveBrokenPipes();

// SIGCHLD back to its default action where the program was started with it
// ignored (as a launcher or a Python parent may leave it): while it is
// ignored the system reaps each child as it ends, and the program can never
// read how its child ended (the OpenGL check's answer would count as lost).
void ReadChildrenEnds();

// All three, for the very start of `main`: a standard stream that cannot be
// opened ends the program with status 1 and a line.
void PrepareProcess();

}  // namespace vesk
