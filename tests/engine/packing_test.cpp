// The byte forms in which names, pair lists and maps cross into the runtime.
#include <gtest/gtest.h>

#include "engine/GameFunctions.h"
#include "engine/osgame.h"

namespace vesk::test {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(Packing, PairListsAndIntegersAreLittleEndian) {
  EXPECT_EQ(packPairs({{227, 25}}), (Bytes{0xe3, 0, 0, 0, 0x19, 0, 0, 0}));
  EXPECT_EQ(packPairs({{1, 2}, {3, 4}}), (Bytes{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}));
  EXPECT_EQ(packPairs({}), Bytes{});
  EXPECT_EQ(packInt(-1), (Bytes{0xff, 0xff, 0xff, 0xff}));
  EXPECT_EQ(packInt(0x12345678), (Bytes{0x78, 0x56, 0x34, 0x12}));
  EXPECT_EQ(countedString("Qx.bmp"), (Bytes{'Q', 'x', '.', 'b', 'm', 'p'}));
}

TEST(Packing, MapsHoldWidthTimesHeightCells) {
  struct Case {
    MapRows rows;
    Bytes bytes;
    int32_t w, h;
    bool reported;
  };
  const Case cases[] = {
      {{{1, 2, 3}, {4, 5, 6}},
       {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0},
       3,
       2,
       false},
      {{}, {}, 0, 0, false},
      {{{-1}}, {0xff, 0xff, 0xff, 0xff}, 1, 1, false},
      // Ragged rows never make the runtime read past the cells: a long row is
      // cut, a short one padded with 0.
      {{{1}, {2, 3}}, {1, 0, 0, 0, 2, 0, 0, 0}, 1, 2, true},
      {{{1, 2}, {3}}, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}, 2, 2, true},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    const PackedMap m = packMap(c.rows, "level 9 bound map");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(m.cells, c.bytes);
    EXPECT_EQ(m.width, c.w);
    EXPECT_EQ(m.height, c.h);
    EXPECT_EQ(m.cells.size(), static_cast<size_t>(4 * c.w * c.h));
    EXPECT_EQ(err.find("map 'level 9 bound map': row 2") != std::string::npos, c.reported) << err;
  }
}

}  // namespace
}  // namespace vesk::test
