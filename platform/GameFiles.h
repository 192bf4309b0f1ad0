// Finds the game's files by name: first among the files embedded in the
// program, then on disk beside the program or in the working folder. Names
// are matched as Windows matches them, ignoring letter case when the exact
// name is not there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Resources.h"

namespace vesk {

// The bytes of a file found, and where they came from (for messages).
struct FoundFile {
  std::vector<uint8_t> bytes;
  std::string origin;
};

// Files larger than this are refused rather than read (no game file comes near).
inline constexpr uintmax_t MaxGameFileBytes = 64u * 1024u * 1024u;

class GameFiles {
 public:
  // With no folders given: the program's own folder, then the working folder.
  explicit GameFiles(ResourceTable resources = {}, std::vector<std::filesystem::path> folders = {});

  // The embedded file of that name, exact name first, then ignoring case.
  std::optional<std::span<const uint8_t>> resource(std::string_view name) const;
  // The file on disk; a relative name is looked up in each folder in turn.
  std::optional<FoundFile> file(std::string_view name) const;
  // The resource, else the file.
  std::optional<FoundFile> find(std::string_view name) const;
  // The path of the file on disk, matched as file() does.
  std::optional<std::filesystem::path> locate(std::string_view name) const;

  static std::vector<std::filesystem::path> DefaultFolders();

 private:
  ResourceTable resources_;
  std::vector<std::filesystem::path> folders_;
};

bool EqualIgnoringCase(std::string_view a, std::string_view b);

// Reads a whole file of at most MaxGameFileBytes; nothing when it cannot.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path);

}  // namespace vesk
