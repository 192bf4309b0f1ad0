/*
 * Wraps dlopen, dlsym and dlclose; a library that did not open keeps a null handle, and every
 * lookup through it answers null.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace vesk {

SharedLibrary::SharedLibrary(const char* file, bool alreadyLoaded)
    : handle_(::dlopen(file, RTLD_LAZY | RTLD_LOCAL | (alreadyLoaded ? RTLD_NOLOAD : 0))) {}

SharedLibrary::~SharedLibrary() {
  if (handle_ != nullptr) ::dlclose(handle_);
}

void* SharedLibrary::symbol(const char* name) const {
  return handle_ != nullptr ? ::dlsym(handle_, name) : nullptr;
}

}  // namespace vesk
