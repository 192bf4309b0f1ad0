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
  std::filesystem::path path;  // the file read from disk; empty for a resource

  // What a message about it should call it: the path of a file read from
  // disk, else the name asked for.
  std::string label(std::string_view name) const {
    return path.empty() ? std::string(name) : path.string();
  }
};

// A file looked up: its bytes, or none and why (`problem`, a phrase such as
// "not found among ..." or "file /x/Qx.bmp is 70.0 MB, more than ...").
struct FileLookup : std::optional<FoundFile> {
  using std::optional<FoundFile>::optional;
  std::string problem;
};

// Files larger than this are refused rather than read. No game file comes
// near (the largest is 82 KB); the limit keeps a file and what is decoded
// from it together well under 64 MB.
inline constexpr uintmax_t MaxGameFileBytes = 16u * 1024u * 1024u;

class GameFiles {
 public:
  // With no folders given: the program's own folder, then the working folder.
  explicit GameFiles(ResourceTable resources = {}, std::vector<std::filesystem::path> folders = {});

  // The embedded file of that name, exact name first, then ignoring case.
  std::optional<std::span<const uint8_t>> resource(std::string_view name) const;
  // The file on disk; a relative name is looked up in each folder in turn.
  FileLookup file(std::string_view name) const;
  // The resource, else the file.
  FileLookup find(std::string_view name) const;
  // The path of the file on disk, matched as file() does.
  std::optional<std::filesystem::path> locate(std::string_view name) const;

  static std::vector<std::filesystem::path> DefaultFolders();

 private:
  FileLookup readFile(std::string_view name, bool resourcesAsked) const;

  ResourceTable resources_;
  std::vector<std::filesystem::path> folders_;
};

bool EqualIgnoringCase(std::string_view a, std::string_view b);

// A whole file read, or why it was not: not a regular file, larger than
// `limit` (said with the limit), or failing to read.
struct FileRead {
  std::optional<std::vector<uint8_t>> bytes;
  std::string problem;  // names the path; empty when read
};
FileRead ReadBoundedFile(const std::filesystem::path& path, uintmax_t limit = MaxGameFileBytes);

// Reads a whole file of at most MaxGameFileBytes; nothing when it cannot.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path);

// A size in bytes for people: "512 bytes", "82.0 KB", "70.0 MB".
std::string DescribeBytes(uintmax_t bytes);

}  // namespace vesk
