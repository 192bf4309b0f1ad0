/*
 * Looks up game files by name: resource() scans the embedded table, locate() tries each folder
 * through MatchInFolder, and readFile() reads what it finds through ReadBoundedFile, turning each
 * failure into a problem phrase. find() tries the resource first and copies its bytes with an
 * empty path; file() skips resources. NotFound words its message differently when resources were
 * asked too.
 */
#include "platform/GameFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace vesk {
namespace fs = std::filesystem;

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // Only ASCII letters are folded; any other byte must match exactly, so strings of different
  // sizes fail at once.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string DescribeBytes(uintmax_t bytes) {
  const auto scaled = [bytes](uintmax_t unit, const char* name) {
    char text[48];
    // Exact multiples print whole, as "2 MB"; otherwise one decimal: 84,000 bytes is 84000 / 1024
    // = 82.03, printed "82.0 KB".
    if (bytes % unit == 0)
      std::snprintf(text, sizeof text, "%ju %s", bytes / unit, name);
    else
      std::snprintf(text, sizeof text, "%.1f %s",
                    static_cast<double>(bytes) / static_cast<double>(unit), name);
    return std::string(text);
  };
  if (bytes >= 1024u * 1024u) return scaled(1024u * 1024u, "MB");
  if (bytes >= 1024u) return scaled(1024u, "KB");
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

FileRead ReadBoundedFile(const fs::path& path, uintmax_t limit) {
  const std::string where = "file " + path.string();
  std::error_code ec;
  // A path that cannot be checked also ends here, with the error code left unreported.
  if (!fs::is_regular_file(path, ec)) return {std::nullopt, where + " is not a regular file"};
  const uintmax_t size = fs::file_size(path, ec);
  if (ec) return {std::nullopt, where + " cannot be measured: " + ec.message()};
  // Said before anything is read, so a huge file costs nothing.
  if (size > limit)
    return {std::nullopt, where + " is " + DescribeBytes(size) + " (" + std::to_string(size) +
                              " bytes), more than the " + DescribeBytes(limit) +
                              " a game file may have"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, where + " cannot be opened: " + std::strerror(errno)};
  // The buffer is sized from the earlier file_size; if the file shrinks before the read, gcount
  // falls short and the file is refused.
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<uintmax_t>(in.gcount()) != size)
    return {std::nullopt, where + " could not be read whole (" + std::to_string(in.gcount()) +
                              " of " + std::to_string(size) + " bytes)"};
  return {std::move(bytes), {}};
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const fs::path& path) {
  return ReadBoundedFile(path).bytes;
}

std::vector<fs::path> GameFiles::DefaultFolders() {
  std::vector<fs::path> folders;
  std::error_code ec;
  // On Linux, /proc/self/exe links to the running program; when it cannot be read, that folder is
  // left out.
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && program.has_parent_path()) folders.push_back(program.parent_path());
  const fs::path here = fs::current_path(ec);
  // The working folder is skipped when it equals the program's folder, so no folder is searched
  // twice.
  if (!ec && (folders.empty() || here != folders.front())) folders.push_back(here);
  return folders;
}

GameFiles::GameFiles(ResourceTable resources, std::vector<fs::path> folders)
    : resources_(resources), folders_(folders.empty() ? DefaultFolders() : std::move(folders)) {}

std::optional<std::span<const uint8_t>> GameFiles::resource(std::string_view name) const {
  // An exact match anywhere in the table wins over a case-insensitive match earlier in it.
  for (const Resource& r : resources_)
    if (r.name == name) return r.data;
  for (const Resource& r : resources_)
    if (EqualIgnoringCase(r.name, name)) return r.data;
  return std::nullopt;
}

namespace {

// The entry of folder whose name equals name, exactly or else ignoring case.
std::optional<fs::path> MatchInFolder(const fs::path& folder, const fs::path& name) {
  std::error_code ec;
  const fs::path exact = folder / name;
  // Only the last component is matched ignoring case; the folders above it must exist with their
  // exact case. The first match in directory order is returned.
  if (fs::is_regular_file(exact, ec)) return exact;
  const fs::path parent = exact.parent_path();
  const std::string leaf = exact.filename().string();
  // A directory that cannot be opened or read sets ec and ends the loop with nothing found.
  for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
    if (EqualIgnoringCase(it->path().filename().string(), leaf) && it->is_regular_file(ec))
      return it->path();
  }
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> GameFiles::locate(std::string_view name) const {
  if (name.empty()) return std::nullopt;
  const fs::path asked{std::string(name)};
  // An absolute name is looked up only from its root, never in the folders.
  if (asked.is_absolute()) return MatchInFolder(asked.root_path(), asked.relative_path());
  for (const fs::path& folder : folders_)
    if (auto found = MatchInFolder(folder, asked)) return found;
  return std::nullopt;
}

namespace {

// Why a name was not found: the places that were asked.
std::string NotFound(std::string_view name, const std::vector<fs::path>& folders,
                     bool resourcesAsked) {
  if (name.empty()) return "not found: the name is empty";
  // An absolute name was looked up only at its own path, so no folders are listed.
  if (fs::path(std::string(name)).is_absolute()) return "not found: there is no such file";
  std::string problem =
      resourcesAsked ? "not found among the program's resources or in " : "not found in ";
  for (size_t i = 0; i < folders.size(); ++i)
    problem += (i == 0 ? "" : " or ") + folders[i].string();
  return problem;
}

}  // namespace

FileLookup GameFiles::file(std::string_view name) const { return readFile(name, false); }

FileLookup GameFiles::readFile(std::string_view name, bool resourcesAsked) const {
  FileLookup refused;
  const auto path = locate(name);
  if (!path) {
    refused.problem = NotFound(name, folders_, resourcesAsked);
    return refused;
  }
  FileRead read = ReadBoundedFile(*path);
  if (!read.bytes) {
    refused.problem = std::move(read.problem);
    return refused;
  }
  return FoundFile{std::move(*read.bytes), *path};
}

FileLookup GameFiles::find(std::string_view name) const {
  // The resource's bytes are copied out of the embedded table, and the empty path makes label()
  // show the name asked for.
  if (auto r = resource(name)) return FoundFile{std::vector<uint8_t>(r->begin(), r->end()), {}};
  return readFile(name, true);
}

}  // namespace vesk
