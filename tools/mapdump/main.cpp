// mapdump LEVEL tiles|bounds: prints a level's tile map or bound map as rows
// of comma-separated integers, top row first.
#include <iostream>
#include <string>
#include <vector>

#include "content/maps/MapDump.h"
#include "engine/driver/QuoteForMessage.h"
#include "tools/CheckedPrinting.h"
#include "tools/CommandLine.h"

namespace {

int run(int argc, char** argv) {
  std::vector<std::string> args;
  vesk::tools::CommandLine line(argc, argv);
  while (line.Next()) {
    if (!line.IsOption()) {
      args.emplace_back(line.word());
    } else if (line.word() == "--help") {
      vesk::printMapDumpUsage(std::cout);
      return 0;
    } else {
      std::cerr << "mapdump: unknown option " << vesk::QuoteForMessage(line.word()) << "\n";
      vesk::printMapDumpUsage(std::cerr);
      return 2;
    }
  }
  return vesk::dumpLevelMap(args, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  return vesk::tools::RunWithCheckedPrinting("mapdump", argc, argv, run);
}
