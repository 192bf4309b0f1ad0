// A picture saved as a BMP file by the tools: encoded by SDL in memory, then
// written whole or not at all.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>

#include "tools/ToolOutput.h"

namespace vesk::tools {

// Empty when `surface` is saved as the BMP file `path`, otherwise the reason.
inline std::string SaveBmp(SDL_Surface* surface, const std::string& path) {
  // Four bytes a pixel and a row's padding cover every depth SDL writes; the
  // headers take less than the rest.
  const size_t room =
      1024 + static_cast<size_t>(surface->h) * (static_cast<size_t>(surface->w) * 4 + 4);
  std::string bytes(room, '\0');
  SDL_RWops* memory = SDL_RWFromMem(bytes.data(), static_cast<int>(room));
  if (memory == nullptr) return SDL_GetError();
  const bool encoded = SDL_SaveBMP_RW(surface, memory, 0) == 0;
  const Sint64 size = SDL_RWtell(memory);
  SDL_RWclose(memory);
  if (!encoded || size <= 0) return SDL_GetError();
  bytes.resize(static_cast<size_t>(size));
  return WriteWhole(path, bytes);
}

}  // namespace vesk::tools
