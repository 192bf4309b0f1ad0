// The asset generator: writes the game's 31 files into each folder named on
// the command line and, with --cpp FILE, a C++ source that embeds them.
// Files whose content is unchanged are left untouched, so a rebuild does not
// recompile or relink what did not change.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "assets/generator/Assets.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes and compares it with the new content; a file that cannot be
// opened, such as one that does not exist yet, counts as different, so it is always written.
bool sameContent(const fs::path& path, const std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return old == content;
}

// Rewrites the file only when its bytes differ, so an unchanged file keeps its timestamp. A bare
// file name has an empty parent path, so "." is handed to create_directories instead. A failed
// write throws, which main reports.
void writeIfChanged(const fs::path& path, const std::string& content) {
  if (sameContent(path, content)) return;
  fs::create_directories(path.parent_path().empty() ? fs::path(".") : path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string embeddingSource(const std::vector<vesk::gen::NamedFile>& files) {
  std::ostringstream s;
  s << "// Made by the asset generator: the game's files as byte arrays.\n"
       "#include \"assets/EmbeddedResources.h\"\n\n#include <cstdint>\n\nnamespace vesk "
       "{\nnamespace {\n\n";
  // Each file becomes an array named by its index, file0, file1 and so on, and the table below
  // refers to the arrays by those same names.
  for (size_t i = 0; i < files.size(); ++i) {
    s << "const uint8_t file" << i << "[] = {";
    const auto& b = files[i].bytes;
    for (size_t j = 0; j < b.size(); ++j) {
      // Starts a new source line every 40 bytes; a 100-byte file gives lines of 40, 40 and 20
      // numbers. The trailing comma after the last byte is legal in a C++ initializer.
      if (j % 40 == 0) s << "\n";
      s << static_cast<int>(b[j]) << ',';
    }
    s << "\n};\n\n";
  }
  s << "const Resource table[] = {\n";
  for (size_t i = 0; i < files.size(); ++i)
    s << "    {\"" << files[i].name << "\", {file" << i << ", sizeof file" << i << "}},\n";
  s << "};\n\n}  // namespace\n\nResourceTable embeddedResources() { return table; }\n\n}  // "
       "namespace vesk\n";
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    std::vector<fs::path> folders;
    fs::path cppPath;
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      // "--cpp" takes the next argument as the source path; a later "--cpp" replaces an earlier
      // one. A final "--cpp" with nothing after it is taken as a folder name.
      if (arg == "--cpp" && i + 1 < argc) {
        cppPath = argv[++i];
      } else {
        folders.emplace_back(arg);
      }
    }
    // The files are built once and reused for every folder and for the embedding source.
    const auto files = vesk::gen::makeAllFiles();
    for (const auto& folder : folders)
      for (const auto& f : files)
        writeIfChanged(folder / f.name, std::string(f.bytes.begin(), f.bytes.end()));
    if (!cppPath.empty()) writeIfChanged(cppPath, embeddingSource(files));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vesk_assetgen: %s\n", e.what());
    return 1;
  }
}
