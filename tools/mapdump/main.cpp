// mapdump LEVEL tiles|bounds: prints a level's tile map or bound map as rows
// of comma-separated integers, top row first.
#include <iostream>
#include <string>
#include <vector>

#include "content/maps/MapDump.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return vesk::dumpLevelMap(args, std::cout, std::cerr);
}
