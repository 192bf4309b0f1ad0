// mapdump LEVEL tiles|bounds: prints a level's tile map or bound map as rows
// of comma-separated integers, top row first.
#include <iostream>
#include <string>
#include <vector>

#include "content/maps/MapDump.h"
#include "tools/CheckedPrinting.h"

int main(int argc, char** argv) {
  return vesk::tools::RunWithCheckedPrinting("mapdump", argc, argv, [](int count, char** words) {
    const std::vector<std::string> args(words + 1, words + count);
    return vesk::dumpLevelMap(args, std::cout, std::cerr);
  });
}
