#include <gtest/gtest.h>

#include "Fixtures.h"
#include "platform/Wave.h"

namespace vesk {
namespace {

using namespace fixtures;

TEST(ParseWave, TakesTheFirstFormatAndDataChunks) {
  const Bytes samples{1, 2, 3, 4, 5, 6};
  const Bytes file = MakeWave({{"LIST", {'a', 'b', 'c'}},  // odd size: one pad byte follows
                               {"fmt ", FormatBody(1, 2, 11025, 8, 18)},
                               {"junk", Bytes(7, 9)},
                               {"data", samples},
                               {"data", {7, 7}}});
  const WaveImage w = ParseWave(file, "a.wav");
  ASSERT_TRUE(w.ok()) << w.error;
  EXPECT_EQ(w.format, (WaveFormat{1, 2, 11025, 22050, 2, 8}));
  EXPECT_EQ(Bytes(w.data.begin(), w.data.end()), samples);
}

TEST(ParseWave, DropsATrailingPartFrame) {
  const WaveImage w = ParseWave(MakeWave({{"fmt ", FormatBody(1, 2, 8000, 16)}, {"data", Bytes(9, 1)}}), "p.wav");
  ASSERT_TRUE(w.ok()) << w.error;
  EXPECT_EQ(w.data.size(), 8u);
}

TEST(ParseWave, BrokenFilesAreRefusedWithTheirFault) {
  const Chunk fmt{"fmt ", FormatBody(1, 1, 22050, 16)};
  const Chunk data{"data", Bytes(100, 0)};
  Bytes truncated = MakeWave({fmt, data});
  truncated.resize(truncated.size() - 20);
  struct Case {
    const char* what;
    Bytes file;
    const char* fault;
  };
  const std::vector<Case> cases{
      {"not RIFF", Bytes(40, 0), "not a RIFF WAVE"},
      {"short", Bytes{'R', 'I', 'F', 'F'}, "not a RIFF WAVE"},
      {"RIFF size past the end", MakeWave({fmt, data}, 5000), "RIFF size runs past"},
      {"truncated data", truncated, "runs past"},
      {"data size past the end", MakeWave({fmt, {"data", Bytes(10, 0), 0x7FFFFFF0}}), "chunk \"data\" runs past"},
      {"fmt of 12 bytes", MakeWave({{"fmt ", FormatBody(1, 1, 22050, 16, 12)}, data}), "too short"},
      {"fmt of 14 bytes", MakeWave({{"fmt ", FormatBody(1, 1, 22050, 16, 14)}, data}), "too short"},
      {"float samples", MakeWave({{"fmt ", FormatBody(3, 1, 22050, 32)}, data}), "not PCM"},
      {"24-bit samples", MakeWave({{"fmt ", FormatBody(1, 1, 22050, 24)}, data}), "24-bit"},
      {"six channels", MakeWave({{"fmt ", FormatBody(1, 6, 22050, 16)}, data}), "6 channels"},
      {"rate 0", MakeWave({{"fmt ", FormatBody(1, 1, 0, 16)}, data}), "rate 0"},
      {"no data", MakeWave({fmt}), "no \"data\""},
      {"no fmt", MakeWave({data}), "no \"fmt \""},
      {"empty data", MakeWave({fmt, {"data", {}}}), "no sample data"},
      {"chunk header cut", [&] { Bytes b = MakeWave({fmt}); b.insert(b.end(), {'d', 'a'}); b[4] += 2; return b; }(),
       "no \"data\""},
  };
  for (const Case& c : cases) {
    const WaveImage w = ParseWave(c.file, "Bad.wav");
    EXPECT_FALSE(w.ok()) << c.what;
    EXPECT_NE(w.error.find("\"Bad.wav\""), std::string::npos) << c.what << ": " << w.error;
    EXPECT_NE(w.error.find(c.fault), std::string::npos) << c.what << ": " << w.error;
  }
}

}  // namespace
}  // namespace vesk
