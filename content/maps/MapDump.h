// Printing a level's maps as text: one line per row, top row first, the cells
// as comma-separated integers.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/StdGameDef.h"

namespace vesk {

// Writes the rows, one line each, cells separated by commas.
void writeMapRows(std::ostream& out, const MapRows& rows);

// The developer tool's work: args are LEVEL and "tiles" or "bounds". Prints
// that map to `out` and returns 0, or prints what is wrong to `err` (a name
// from the command line quoted) and returns 2 for a bad command line. Whether
// `out` took it all is for the caller to check.
int dumpLevelMap(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The tool's usage and the levels it knows, as --help prints it.
void printMapDumpUsage(std::ostream& to);

}  // namespace vesk
