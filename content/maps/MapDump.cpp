/*
 * Implements the mapdump tool. It checks for exactly two arguments, looks the level name up in the
 * registry and prints the chosen tile or bound map as comma-separated rows. Each error goes to the
 * error stream with exit status 2 and, where useful, the registry's level names.
 */
#include "content/maps/MapDump.h"

#include "content/maps/MapRegistry.h"
#include "engine/driver/QuoteForMessage.h"

namespace vesk {

void writeMapRows(std::ostream& out, const MapRows& rows) {
  for (const auto& row : rows) {
    for (size_t c = 0; c < row.size(); ++c) {
      // Commas go only between cells, so a row 3, 0, 7 prints "3,0,7", and an empty row prints an
      // empty line.
      if (c > 0) out << ',';
      out << row[c];
    }
    out << '\n';
  }
}

namespace {

std::string knownLevelNames() {
  std::string names;
  // Names are joined in registry order, with ", " between them.
  for (const auto& level : levelMapRegistry()) {
    if (!names.empty()) names += ", ";
    names += level.name;
  }
  return names;
}

}  // namespace

void printMapDumpUsage(std::ostream& to) {
  to << "usage: mapdump [--] LEVEL tiles|bounds\n"
     << "levels: " << knownLevelNames() << '\n';
}

int dumpLevelMap(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  constexpr int BadCommandLine = 2;
  if (args.size() != 2) {
    err << "mapdump: expected 2 arguments, got " << args.size() << '\n';
    printMapDumpUsage(err);
    return BadCommandLine;
  }
  const LevelMaps* level = findLevelMaps(args[0]);
  if (level == nullptr) {
    err << "mapdump: unknown level " << QuoteForMessage(args[0])
        << "; known levels: " << knownLevelNames() << '\n';
    return BadCommandLine;
  }
  if (args[1] == "tiles") {
    writeMapRows(out, level->tilemap());
  } else if (args[1] == "bounds") {
    // Prints the bound map's cells as stored, each one code x 256 plus its low byte.
    writeMapRows(out, level->boundmap().map);
  } else {
    err << "mapdump: unknown map " << QuoteForMessage(args[1]) << "; use tiles or bounds\n";
    return BadCommandLine;
  }
  return 0;
}

}  // namespace vesk
