// The game's files embedded in the program ("resources"), looked up by name
// before the file system is asked.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vesk {

struct Resource {
  std::string_view name;
  std::span<const uint8_t> data;
};

// A constant table of embedded files; empty when none are linked in.
using ResourceTable = std::span<const Resource>;

}  // namespace vesk
