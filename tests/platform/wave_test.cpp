#include "platform/Wave.h"

#include <gtest/gtest.h>

#include "tests/platform/Fixtures.h"

namespace vesk::test {
namespace {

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
  const WaveImage w =
      ParseWave(MakeWave({{"fmt ", FormatBody(1, 2, 8000, 16)}, {"data", Bytes(9, 1)}}), "p.wav");
  ASSERT_TRUE(w.ok()) << w.error;
  EXPECT_EQ(w.data.size(), 8u);
}

// A sound of one whole frame, the least there is, is taken whole: one
// sample, or one a channel, of 8 or 16 bits.
TEST(ParseWave, OneWholeFrameIsSampleData) {
  for (const uint16_t channels : {uint16_t{1}, uint16_t{2}})
    for (const uint16_t bits : {uint16_t{8}, uint16_t{16}}) {
      const Bytes frame(channels * bits / 8u, 0x41);
      const Bytes file =
          MakeWave({{"fmt ", FormatBody(1, channels, 22050, bits)}, {"data", frame}});
      const WaveImage w = ParseWave(file, "one.wav");  // its data points into `file`
      EXPECT_TRUE(w.ok()) << channels << " x " << bits << " bits: " << w.error;
      EXPECT_EQ(Bytes(w.data.begin(), w.data.end()), frame) << channels << " x " << bits << " bits";
    }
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
      {"data size past the end", MakeWave({fmt, {"data", Bytes(10, 0), 0x7FFFFFF0}}),
       "chunk \"data\" runs past"},
      {"fmt of 12 bytes", MakeWave({{"fmt ", FormatBody(1, 1, 22050, 16, 12)}, data}), "too short"},
      {"fmt of 14 bytes", MakeWave({{"fmt ", FormatBody(1, 1, 22050, 16, 14)}, data}), "too short"},
      {"fmt of 15 bytes, one short", MakeWave({{"fmt ", FormatBody(1, 1, 22050, 16, 15)}, data}),
       "\"fmt \" chunk of 15 bytes is too short"},
      {"float samples", MakeWave({{"fmt ", FormatBody(3, 1, 22050, 32)}, data}),
       "32-bit IEEE float"},
      {"24-bit samples", MakeWave({{"fmt ", FormatBody(1, 1, 22050, 24)}, data}), "24-bit PCM"},
      {"six channels", MakeWave({{"fmt ", FormatBody(1, 6, 22050, 16)}, data}), "6 channels"},
      {"rate 0", MakeWave({{"fmt ", FormatBody(1, 1, 0, 16)}, data}), "rate 0"},
      {"no data", MakeWave({fmt}), "no \"data\""},
      {"no fmt", MakeWave({data}), "no \"fmt \""},
      {"empty data", MakeWave({fmt, {"data", {}}}), "no sample data"},
      {"one byte of a two-byte frame", MakeWave({fmt, {"data", {7}}}), "no sample data"},
      {"chunk header cut",
       [&] {
         Bytes b = MakeWave({fmt});
         b.insert(b.end(), {'d', 'a'});
         b[4] += 2;
         return b;
       }(),
       "no \"data\""},
  };
  for (const Case& c : cases) {
    const WaveImage w = ParseWave(c.file, "Bad.wav");
    EXPECT_FALSE(w.ok()) << c.what;
    EXPECT_NE(w.error.find("\"Bad.wav\""), std::string::npos) << c.what << ": " << w.error;
    EXPECT_NE(w.error.find(c.fault), std::string::npos) << c.what << ": " << w.error;
  }
}

// A WAVE_FORMAT_EXTENSIBLE "fmt " body (40 bytes) whose sub-format GUID
// carries `tag`, with `validBits` of every `bits`-wide sample in use.
Bytes ExtensibleBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                     uint16_t validBits) {
  Bytes f = FormatBody(0xFFFE, channels, rate, bits, 16);
  Put16(f, 22);  // cbSize
  Put16(f, validBits);
  Put32(f, channels == 1 ? 0x4 : 0x3);  // speaker positions
  Put16(f, tag);
  f.insert(f.end(),
           {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71});
  return f;
}

// What people's tools write besides 8- and 16-bit PCM, each said as what it
// is, with what the game takes.
TEST(ParseWave, OtherFormatsAreNamedByTheirRealFormatAndDepth) {
  const Chunk data{"data", Bytes(96, 0)};
  const std::vector<FileCase> cases{
      {"24-bit PCM, extensible (as Audacity writes it)", ExtensibleBody(1, 2, 44100, 24, 24),
       "24-bit PCM in the extensible format; the game plays 8- or 16-bit PCM in the plain format"},
      {"20 valid bits in 24", ExtensibleBody(1, 2, 44100, 24, 20),
       "20-bit PCM in 24-bit samples in the extensible"},
      {"32-bit float, extensible", ExtensibleBody(3, 2, 48000, 32, 32),
       "32-bit IEEE float in the extensible format"},
      {"16-bit PCM, extensible", ExtensibleBody(1, 2, 44100, 16, 16),
       "16-bit PCM in the extensible format"},
      {"32-bit float", FormatBody(3, 1, 48000, 32),
       "32-bit IEEE float; the game plays 8- or 16-bit PCM"},
      {"64-bit float", FormatBody(3, 1, 48000, 64), "64-bit IEEE float"},
      {"24-bit PCM", FormatBody(1, 1, 44100, 24), "24-bit PCM; the game plays 8- or 16-bit PCM"},
      {"32-bit PCM", FormatBody(1, 1, 44100, 32), "32-bit PCM"},
      {"IMA ADPCM", FormatBody(0x11, 1, 22050, 4, 20),
       "4-bit IMA ADPCM; the game plays 8- or 16-bit PCM"},
      {"Microsoft ADPCM", FormatBody(2, 1, 22050, 4, 50), "4-bit Microsoft ADPCM"},
      {"mu-law", FormatBody(7, 1, 8000, 8), "8-bit mu-law"},
      {"MP3", FormatBody(0x55, 2, 44100, 0, 30), "MPEG Layer 3"},
      {"an unknown tag", FormatBody(0x1234, 1, 8000, 8), "8-bit format 0x1234"},
      {"extensible, fmt cut to 18 bytes", FormatBody(0xFFFE, 2, 44100, 24, 18),
       "too short to say what it holds"},
      {"extensible, fmt one byte short of its GUID",
       [] {
         Bytes f = ExtensibleBody(1, 2, 44100, 24, 24);
         f.pop_back();
         return f;
       }(),
       "\"fmt \" chunk of 39 bytes, too short to say what it holds"},
      {"extensible, unregistered GUID",
       [] {
         Bytes f = ExtensibleBody(1, 2, 44100, 16, 16);
         f[39] ^= 0xFF;
         return f;
       }(),
       "of an unregistered kind"},
      {"16-bit PCM in 6 channels", FormatBody(1, 6, 44100, 16),
       "6 channels; the game plays 1 or 2"},
  };
  for (const FileCase& c : cases) {
    const WaveImage w = ParseWave(MakeWave({{"fmt ", c.file}, data}), "/home/me/sounds/Other.wav");
    EXPECT_FALSE(w.ok()) << c.what;
    EXPECT_NE(w.error.find("sound \"/home/me/sounds/Other.wav\": "), std::string::npos)
        << c.what << ": " << w.error;
    EXPECT_NE(w.error.find(c.says), std::string::npos) << c.what << ": " << w.error;
  }
}

// Each size check at its exact edge: a file that reaches one byte past a
// header, a chunk or the declared end is refused by that check, with its
// message. The file is given as the first `length` bytes of a buffer that
// goes on with the bytes a loosened check would read, so that reading one
// byte too many shows as a file taken (or refused for another fault), not as
// a read outside the buffer that only a sanitizer would see.
TEST(ParseWave, EachSizeCheckRefusesOneByteTooMany) {
  const Chunk fmt{"fmt ", FormatBody(1, 1, 22050, 16)};
  const Chunk data{"data", Bytes(100, 0)};
  const Bytes good = MakeWave({fmt, data});  // 144 bytes: "fmt " at 12, "data" at 36
  const Bytes formatLast = MakeWave({data, fmt});
  // The RIFF size set to end `cut` bytes before the file does.
  const auto endingEarly = [](const Bytes& file, uint32_t cut) {
    return WithLe32(file, 4, ReadLe32(file, 4) - cut);
  };
  struct Case {
    const char* what;
    Bytes buffer;
    size_t length;
    const char* says;
  };
  const std::vector<Case> cases{
      {"the RIFF header cut by one byte", good, 11, "not a RIFF WAVE file"},
      {"the RIFF size one byte past the file", good, good.size() - 1,
       "the RIFF size runs past the end of the file"},
      {"the \"data\" chunk one byte past the RIFF end", endingEarly(good, 1), good.size() - 1,
       "chunk \"data\" runs past the end of the file"},
      {"the \"fmt \" chunk one byte past the RIFF end", endingEarly(formatLast, 1),
       formatLast.size() - 1, "chunk \"fmt \" runs past the end of the file"},
      {"a chunk header one byte short", endingEarly(good, 101), good.size() - 101,
       "no \"data\" chunk"},
  };
  ASSERT_TRUE(ParseWave(good, "Edge.wav").ok());
  ASSERT_TRUE(ParseWave(formatLast, "Edge.wav").ok());
  for (const Case& c : cases) {
    const WaveImage w = ParseWave(std::span(c.buffer).first(c.length), "Edge.wav");
    EXPECT_FALSE(w.ok()) << c.what;
    EXPECT_NE(w.error.find(std::string("sound \"Edge.wav\": ") + c.says), std::string::npos)
        << c.what << ": " << w.error;
  }
}

// Crafted sizes in every header of the file: each refused, with a message
// naming the file. (Nothing is allocated: the parser only reads.)
TEST(ParseWave, CraftedSizesAreRefusedWithAMessage) {
  const Chunk fmt{"fmt ", FormatBody(1, 1, 22050, 16)};
  const Chunk data{"data", Bytes(100, 0)};
  const auto sized = [](const char* id, Bytes body, uint32_t declared) {
    return Chunk{id, std::move(body), declared};
  };
  // (Sizes of UINT32_MAX are patched in: MakeWave reads that as "the true size".)
  const auto patched = WithLe32;
  const Bytes good = MakeWave({fmt, data});  // sizes at 4 (RIFF), 16 ("fmt ") and 40 ("data")
  struct Case {
    const char* what;
    Bytes file;
  };
  const std::vector<Case> cases{
      {"RIFF size 0xFFFFFFFF", patched(good, 4, 0xFFFFFFFF)},
      {"RIFF size 0x80000000 (negative as signed)", MakeWave({fmt, data}, 0x80000000)},
      {"RIFF size 0", MakeWave({fmt, data}, 0)},
      {"fmt size 0xFFFFFFFF", patched(good, 16, 0xFFFFFFFF)},
      {"fmt size 0xFFFFFFF8 (wraps past 32 bits with its header)",
       MakeWave({sized("fmt ", FormatBody(1, 1, 22050, 16), 0xFFFFFFF8), data})},
      {"fmt size 0x80000000",
       MakeWave({sized("fmt ", FormatBody(1, 1, 22050, 16), 0x80000000), data})},
      {"data size 0xFFFFFFFF", patched(good, 40, 0xFFFFFFFF)},
      {"data size 0x80000000", MakeWave({fmt, sized("data", Bytes(100, 0), 0x80000000)})},
      {"a skipped chunk of size 0xFFFFFFFF",
       patched(MakeWave({{"LIST", Bytes(4, 0)}, fmt, data}), 16, 0xFFFFFFFF)},
      {"a skipped chunk of size 0xFFFFFFFE",
       MakeWave({fmt, sized("junk", Bytes(4, 0), 0xFFFFFFFE), data})},
      {"channels 0xFFFF", MakeWave({{"fmt ", FormatBody(1, 0xFFFF, 22050, 16)}, data})},
      {"channels 0", MakeWave({{"fmt ", FormatBody(1, 0, 22050, 16)}, data})},
      {"bits 0xFFFF", MakeWave({{"fmt ", FormatBody(1, 1, 22050, 0xFFFF)}, data})},
      {"rate 0", MakeWave({{"fmt ", FormatBody(1, 1, 0, 16)}, data})},
      {"50,000 empty chunks and no data",
       [&] {
         std::vector<Chunk> many(50000, Chunk{"junk", {}});
         many.insert(many.begin(), fmt);
         return MakeWave(many);
       }()},
  };
  for (const Case& c : cases) {
    const WaveImage w = ParseWave(c.file, "/tmp/Crafted.wav");
    EXPECT_FALSE(w.ok()) << c.what;
    EXPECT_NE(w.error.find("sound \"/tmp/Crafted.wav\": "), std::string::npos)
        << c.what << ": " << w.error;
  }
}

}  // namespace
}  // namespace vesk::test
