/*
 * Tests the map dump tool through its library entry point and again as the built program. `dump`
 * runs `dumpLevelMap` on string streams so each case sees the return code and both outputs.
 * Successful runs must match `writeMapRows` applied to the level's own map, and bad command lines
 * must return 2 with text only on the error stream.
 */
#include "content/maps/MapDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "content/maps/MapRegistry.h"
#include "content/maps/QxTitle.h"

namespace vesk::test {
namespace {

struct DumpResult {
  int rc;
  std::string out;
  std::string err;
};

// Arguments are the level name and the map kind, with no program name in front.
DumpResult dump(std::vector<std::string> args) {
  std::ostringstream out;
  std::ostringstream err;
  const int rc = dumpLevelMap(args, out, err);
  return {rc, out.str(), err.str()};
}

TEST(MapDump, WritesRowsTopFirstCommaSeparated) {
  std::ostringstream out;
  writeMapRows(out, MapRows{{1, -2, 3}, {0, 0, 65295}});
  EXPECT_EQ(out.str(), "1,-2,3\n0,0,65295\n");
}

TEST(MapDump, TitleTilesAndBounds) {
  const DumpResult tiles = dump({"Title", "tiles"});
  ASSERT_EQ(tiles.rc, 0) << tiles.err;
  std::ostringstream expected;
  writeMapRows(expected, QxTitleMap());
  EXPECT_EQ(tiles.out, expected.str());
  std::istringstream lines(tiles.out);
  std::string line;
  // Reads twelve lines, so `line` ends up holding row 11.
  for (int row = 0; row <= 11; ++row) std::getline(lines, line);
  EXPECT_EQ(line, "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");  // row 11: the frame's top

  const DumpResult bounds = dump({"Title", "bounds"});
  ASSERT_EQ(bounds.rc, 0);
  // The newlines on both sides make this match a whole row; the 26 newlines below mean 26 rows.
  EXPECT_NE(bounds.out.find("\n15,0,0,0,0,0,0,61440,0,0,0,0,0,0,0,15\n"), std::string::npos);
  EXPECT_EQ(std::count(bounds.out.begin(), bounds.out.end(), '\n'), 26);
}

TEST(MapDump, EveryRegisteredLevelDumpsBothMaps) {
  for (const auto& level : levelMapRegistry()) {
    for (const char* kind : {"tiles", "bounds"}) {
      const DumpResult r = dump({std::string(level.name), kind});
      ASSERT_EQ(r.rc, 0) << level.name << " " << kind << ": " << r.err;
      // The expected map is the one the dump read: the tile map, or the map inside the bound map.
      const MapRows& rows = std::string(kind) == "tiles" ? level.tilemap() : level.boundmap().map;
      EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), mapHeight(rows));
      // Each row of width w has w - 1 commas, so a ragged or truncated row would change the count.
      EXPECT_EQ(std::count(r.out.begin(), r.out.end(), ','),
                static_cast<std::ptrdiff_t>(mapHeight(rows)) * (mapWidth(rows) - 1));
    }
  }
}

TEST(MapDump, BadCommandLinesFailWithAMessage) {
  // Level names are matched case-sensitively: "title" fails where "Title" succeeds.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"Title"},
      {"Title", "tiles", "extra"},
      {"Level9", "tiles"},
      {"title", "tiles"},
      {"Title", "layers"},
  };
  for (const auto& args : cases) {
    const DumpResult r = dump(args);
    EXPECT_EQ(r.rc, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(r.err.empty());
  }
  const DumpResult unknown = dump({"Level9", "tiles"});
  // The message must quote the unknown name and also contain the text Title.
  EXPECT_NE(unknown.err.find("unknown level \"Level9\""), std::string::npos) << unknown.err;
  EXPECT_NE(unknown.err.find("Title"), std::string::npos);
}

// The built tool, run as a developer would.
TEST(MapDump, ProgramPrintsAndFails) {
  // The build puts this test program in tests/ and the tool in tools/ of the same build folder.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  const std::string tool = (self.parent_path().parent_path() / "tools" / "mapdump").string();
  ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
  auto run = [&](const std::string& args, int& status) {
    std::string text;
    // Stderr is folded into the pipe so the failing run's message is read as output.
    FILE* p = popen((tool + " " + args + " 2>&1").c_str(), "r");
    // If the pipe cannot open, the text is empty and `status` keeps whatever it held.
    if (p == nullptr) return text;
    char buf[4096];
    size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
    // pclose returns the shell's wait status, which is zero only for a clean exit.
    status = pclose(p);
    return text;
  };
  int status = -1;
  const std::string out = run("Title tiles", status);
  ASSERT_EQ(status, 0) << out;
  std::ostringstream expected;
  writeMapRows(expected, QxTitleMap());
  EXPECT_EQ(out, expected.str());
  const std::string err = run("Nowhere bounds", status);
  EXPECT_NE(status, 0);
  EXPECT_NE(err.find("unknown level"), std::string::npos) << err;
}

}  // namespace
}  // namespace vesk::test
