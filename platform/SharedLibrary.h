// A shared library held open for the scope, with its functions looked up by
// name: the libraries of the display (Xlib, GLX, EGL, Wayland) are reached
// this way, so that their headers and their macros stay out of the platform
// layer, and a library that is not installed is an answer, not a link error.
#pragma once

namespace vesk {

class SharedLibrary {
 public:
  // `alreadyLoaded`: only the copy the process has loaded already, if any
  // (what another library, SDL, uses), never a fresh load.
  explicit SharedLibrary(const char* file, bool alreadyLoaded = false);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool loaded() const { return handle_ != nullptr; }

  template <class Function>
  Function find(const char* name) const {
    return reinterpret_cast<Function>(symbol(name));
  }

 private:
  void* symbol(const char* name) const;
  void* handle_;
};

}  // namespace vesk
