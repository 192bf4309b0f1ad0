#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vesk
