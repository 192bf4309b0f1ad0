#include <gtest/gtest.h>

#include <algorithm>

#include "Fixtures.h"
#include "platform/MediaControl.h"
#include "platform/Midi.h"

namespace vesk {
namespace {

using namespace fixtures;

TEST(CheckMidi, AcceptsAStandardMidiFile) { EXPECT_EQ(CheckMidi(MakeMidi(), "Vesk.mid"), ""); }

TEST(CheckMidi, RefusesWhatIsNotOne) {
  const Bytes good = MakeMidi();
  const auto with = [&](size_t at, uint8_t v) {
    Bytes b = good;
    b[at] = v;
    return b;
  };
  Bytes cut = good;
  cut.resize(good.size() - 3);
  Bytes headerOnly(good.begin(), good.begin() + 14);
  Bytes trailingJunk = good;
  trailingJunk.insert(trailingJunk.end(), {'M', 'T', 'r', 'k', 0, 0, 0x10, 0});
  const std::vector<std::pair<const char*, Bytes>> cases{
      {"empty", {}},
      {"RIFF", MakeWave({})},
      {"MThd and garbage", [] { Bytes b{'M', 'T', 'h', 'd'}; b.resize(64, 0x55); return b; }()},
      {"header length 2", with(7, 2)},
      {"header length past the end", with(6, 0x10)},
      {"format 3", with(9, 3)},
      {"no tracks", with(11, 0)},
      {"division 0", [&] { Bytes b = with(12, 0); b[13] = 0; return b; }()},
      {"track cut short", cut},
      {"no track chunk", headerOnly},
      {"second track past the end", trailingJunk},
  };
  for (const auto& [what, bytes] : cases) {
    const std::string fault = CheckMidi(bytes, "Bad.mid");
    EXPECT_NE(fault.find("\"Bad.mid\""), std::string::npos) << what << ": " << fault;
  }
}

TEST(MediaCommand, ReadsTheFourCommandStrings) {
  using Kind = MediaCommand::Kind;
  struct Case {
    const char* text;
    Kind kind;
    const char* file;
    bool notify;
  };
  const Case cases[] = {
      {"close all", Kind::CloseAll, "", false},
      {"open Vesk.mid type sequencer alias MUSIC", Kind::Open, "Vesk.mid", false},
      {"open a b.mid type sequencer alias MUSIC", Kind::Open, "a b.mid", false},
      {"play MUSIC from 0", Kind::Play, "", false},
      {"play MUSIC from 0 notify", Kind::Play, "", true},
      {"open  type sequencer alias MUSIC", Kind::Invalid, "", false},
      {"open type sequencer alias MUSIC", Kind::Invalid, "", false},
      {"play MUSIC", Kind::Invalid, "", false},
      {"stop MUSIC", Kind::Invalid, "", false},
  };
  for (const Case& c : cases) {
    const MediaCommand m = ParseMediaCommand(c.text);
    EXPECT_EQ(m.kind, c.kind) << c.text;
    EXPECT_EQ(m.file, c.file) << c.text;
    EXPECT_EQ(m.notify, c.notify) << c.text;
  }
}

// Crafted sizes in the header and track chunks, and a file beyond the size
// limit: each refused with a message naming the file.
TEST(CheckMidi, CraftedSizesAreRefusedWithAMessage) {
  const Bytes good = MakeMidi();  // header length at 4, track length at 18
  const auto patched = [&](size_t at, uint32_t v) {
    Bytes size;
    PutBe32(size, v);
    Bytes b = good;
    std::copy(size.begin(), size.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    return b;
  };
  Bytes tooLarge = good;
  tooLarge.resize(MaxMidiBytes + 1, 0);  // a good file with trailing bytes past the limit
  const std::vector<FileCase> cases{
      {"header length 0xFFFFFFFF", patched(4, 0xFFFFFFFF), "runs past the end"},
      {"header length 0x80000000", patched(4, 0x80000000), "runs past the end"},
      {"header length 0xFFFFFFF8 (wraps with its own 8 bytes)", patched(4, 0xFFFFFFF8), "runs past the end"},
      {"track length 0xFFFFFFFF", patched(18, 0xFFFFFFFF), "track 1 runs past the end"},
      {"track length 0x80000000", patched(18, 0x80000000), "track 1 runs past the end"},
      {"track length 0xFFFFFFF8", patched(18, 0xFFFFFFF8), "track 1 runs past the end"},
      {"larger than the limit", tooLarge, "larger than the 1 MB the game takes"},
  };
  for (const FileCase& c : cases) {
    const std::string fault = CheckMidi(c.file, "/music/Crafted.mid");
    EXPECT_NE(fault.find("music \"/music/Crafted.mid\": "), std::string::npos) << c.what << ": " << fault;
    EXPECT_NE(fault.find(c.says), std::string::npos) << c.what << ": " << fault;
  }
}

}  // namespace
}  // namespace vesk
