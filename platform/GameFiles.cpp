#include "platform/GameFiles.h"

#include <fstream>
#include <system_error>

namespace vesk {
namespace fs = std::filesystem;

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  const uintmax_t size = fs::file_size(path, ec);
  if (ec || size > MaxGameFileBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<uintmax_t>(in.gcount()) != size) return std::nullopt;
  return bytes;
}

std::vector<fs::path> GameFiles::DefaultFolders() {
  std::vector<fs::path> folders;
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && program.has_parent_path()) folders.push_back(program.parent_path());
  const fs::path here = fs::current_path(ec);
  if (!ec && (folders.empty() || here != folders.front())) folders.push_back(here);
  return folders;
}

GameFiles::GameFiles(ResourceTable resources, std::vector<fs::path> folders)
    : resources_(resources), folders_(folders.empty() ? DefaultFolders() : std::move(folders)) {}

std::optional<std::span<const uint8_t>> GameFiles::resource(std::string_view name) const {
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
  if (fs::is_regular_file(exact, ec)) return exact;
  const fs::path parent = exact.parent_path();
  const std::string leaf = exact.filename().string();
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
  if (asked.is_absolute()) return MatchInFolder(asked.root_path(), asked.relative_path());
  for (const fs::path& folder : folders_)
    if (auto found = MatchInFolder(folder, asked)) return found;
  return std::nullopt;
}

std::optional<FoundFile> GameFiles::file(std::string_view name) const {
  const auto path = locate(name);
  if (!path) return std::nullopt;
  auto bytes = ReadWholeFile(*path);
  if (!bytes) return std::nullopt;
  return FoundFile{std::move(*bytes), path->string()};
}

std::optional<FoundFile> GameFiles::find(std::string_view name) const {
  if (auto r = resource(name))
    return FoundFile{std::vector<uint8_t>(r->begin(), r->end()), "resource " + std::string(name)};
  return file(name);
}

}  // namespace vesk
