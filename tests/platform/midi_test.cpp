/*
 * Checks the music code in Midi.h and MediaControl.h. CheckMidi returns an empty text for a
 * readable Standard MIDI File and otherwise a fault naming the file. MidiSeconds gives a file's
 * playing time, or nothing when its events cannot be read. ParseMediaCommand reads a command
 * string into a kind, a file and a notify flag. Files are built with the fixture helpers in the
 * standard layout: a chunk tag, a 32-bit big-endian length, then a format, a track count and a
 * division of 16 bits each.
 */
#include "platform/Midi.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/MediaControl.h"
#include "tests/platform/Fixtures.h"

namespace vesk::test {
namespace {

TEST(CheckMidi, AcceptsAStandardMidiFile) { EXPECT_EQ(CheckMidi(MakeMidi(), "Vesk.mid"), ""); }

TEST(CheckMidi, RefusesWhatIsNotOne) {
  const Bytes good = MakeMidi();
  // with patches one byte of a good file. Bytes 4 to 7 hold the header length, 8 and 9 the format,
  // 10 and 11 the track count, and 12 and 13 the division. So with(7, 2) shortens the length, and
  // with(6, 0x10) lifts it past the end.
  const auto with = [&](size_t at, uint8_t v) {
    Bytes b = good;
    b[at] = v;
    return b;
  };
  Bytes cut = good;
  cut.resize(good.size() - 3);
  // The first 14 bytes are the header chunk alone: 8 of tag and length plus 6 of data.
  Bytes headerOnly(good.begin(), good.begin() + 14);
  Bytes trailingJunk = good;
  // A second track header that claims 0x1000 bytes, none of which follow.
  trailingJunk.insert(trailingJunk.end(), {'M', 'T', 'r', 'k', 0, 0, 0x10, 0});
  const std::vector<std::pair<const char*, Bytes>> cases{
      {"empty", {}},
      {"RIFF", MakeWave({})},
      {"MThd and garbage",
       [] {
         Bytes b{'M', 'T', 'h', 'd'};
         b.resize(64, 0x55);
         return b;
       }()},
      {"header length 2", with(7, 2)},
      {"header length past the end", with(6, 0x10)},
      {"format 3", with(9, 3)},
      {"no tracks", with(11, 0)},
      {"division 0",
       [&] {
         Bytes b = with(12, 0);
         b[13] = 0;
         return b;
       }()},
      {"track cut short", cut},
      {"no track chunk", headerOnly},
      {"second track past the end", trailingJunk},
  };
  for (const auto& [what, bytes] : cases) {
    const std::string fault = CheckMidi(bytes, "Bad.mid");
    // Each fault must name the file in quotes; its wording is not checked here.
    EXPECT_NE(fault.find("\"Bad.mid\""), std::string::npos) << what << ": " << fault;
  }
}

// Playing times at 96 ticks a quarter: 120 a minute (500000 microseconds a
// quarter) until a tempo event changes it, in whichever track it stands.
TEST(MidiSeconds, ReadsThePlayingTimeThroughTheTempoChanges) {
  const Bytes quarterTempo{0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90};  // 250000: twice as fast
  // note lasts 96 ticks, one quarter, which is 0.5 s at the starting tempo; end closes a track
  // with no further delay.
  const Bytes note = Join({{0x00, 0x90, 60, 100}, VarLen(96), {0x80, 60, 0}});
  const Bytes end = Join({{0x00}, EndOfTrack});
  struct Case {
    const char* what;
    Bytes file;
    double seconds;
  };
  // Worked: the note and then 192 more ticks make 288 ticks, three quarters, so 1.5 s. With the
  // tempo halved after 96 ticks, the same 288 ticks take 0.5 + 2 × 0.25 = 1.0 s. 480 ticks are
  // five quarters, 2.5 s. In the running-status track, deltas of 0x30 and 0x30 make 96 ticks, 0.5
  // s.
  const Case cases[] = {
      {"one note of a quarter", MakeMidi(96), 0.5},
      {"the end of track stands after the note",
       MakeSmf(0, 96, {Join({note, VarLen(192), EndOfTrack})}), 1.5},
      {"an empty track", MakeSmf(0, 96, {end}), 0.0},
      {"a tempo change halfway",
       MakeSmf(1, 96,
               {Join({VarLen(96), quarterTempo, end}), Join({note, VarLen(192), EndOfTrack})}),
       1.0},
      {"a tempo change in the last track counts for all",
       MakeSmf(1, 96,
               {Join({note, VarLen(192), EndOfTrack}), Join({VarLen(96), quarterTempo, end})}),
       1.0},
      {"a tempo change at the end changes nothing",
       MakeSmf(1, 96, {Join({note, end}), Join({VarLen(96), quarterTempo, end})}), 0.5},
      {"the longest track sets the length",
       MakeSmf(1, 96, {Join({note, end}), Join({VarLen(480), EndOfTrack}), Join({note, end})}),
       2.5},
      {"a track without an end of track ends at its last event",
       MakeSmf(0, 96, {Join({note, VarLen(96), {0x90, 64, 100}})}), 1.0},
      {"running status, one-byte events, system exclusive and text pass",
       MakeSmf(0, 96,
               {Join({{0x00, 0xC0, 5,    0x00, 0x90, 60,   100,  0x30, 62,   100,  0x00,
                       0xD0, 40,   0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x00, 0xFF, 0x01, 0x03,
                       'a',  'b',  'c',  0x30, 0x80, 60,   0,    0x00, 62,   0},
                      end})}),
       0.5},
      {"track chunks past the header's count are not played",
       MakeSmf(1, 96, {Join({note, end}), Join({VarLen(960), EndOfTrack})}, 1), 0.5},
      {"other chunks between tracks are passed over",
       [&] {
         // The header counts two tracks but only one follows here. The XFIH chunk and the second
         // file's track, with its 14-byte header cut off, complete the file, and that 192-tick
         // track, 1.0 s, is the longest.
         Bytes b = MakeSmf(1, 96, {Join({note, end})}, 2);
         Bytes junk;
         PutTag(junk, "XFIH");
         PutBe32(junk, 2);
         junk.insert(junk.end(), {1, 2});
         b.insert(b.end(), junk.begin(), junk.end());
         const Bytes second = MakeSmf(1, 96, {Join({VarLen(192), EndOfTrack})});
         b.insert(b.end(), second.begin() + 14, second.end());
         return b;
       }(),
       1.0},
  };
  for (const Case& c : cases) {
    const auto seconds = MidiSeconds(c.file);
    ASSERT_TRUE(seconds) << c.what;
    EXPECT_NEAR(*seconds, c.seconds, 1e-9) << c.what;
  }
}

// 0xE728 has its top bit set, so the division counts frames (0xE7 is -25 as a signed byte) rather
// than ticks a quarter. Each other case breaks or cuts off an event so that a track cannot be
// walked to its end.
TEST(MidiSeconds, UnknownWhenTheEventsCannotBeRead) {
  const std::vector<std::pair<const char*, Bytes>> cases{
      {"not a MIDI file", MakeWave({})},
      {"frames of 25 a second", MakeSmf(0, 0xE728, {Join({{0x00}, EndOfTrack})})},
      {"a data byte with no status before it",
       MakeSmf(0, 96, {Join({{0x00, 60, 100, 0x00}, EndOfTrack})})},
      {"a data byte after system exclusive",
       MakeSmf(0, 96, {{0x00, 0xF0, 0x01, 0xF7, 0x00, 60, 100}})},
      {"a system message", MakeSmf(0, 96, {Join({{0x00, 0xF2, 0x00, 0x00, 0x00}, EndOfTrack})})},
      {"an event cut short", MakeSmf(0, 96, {{0x00, 0x90, 60}})},
      {"a delta time with no event", MakeSmf(0, 96, {{0x00, 0xC0, 5, 0x10}})},
      {"a delta time of five bytes",
       MakeSmf(0, 96, {Join({{0x81, 0x80, 0x80, 0x80, 0x00}, EndOfTrack})})},
      {"a text past its track", MakeSmf(0, 96, {{0x00, 0xFF, 0x01, 0x05, 'a'}})},
      {"a system exclusive past its track", MakeSmf(0, 96, {{0x00, 0xF0, 0x05, 0x01}})},
      {"a tempo one byte past its track", MakeSmf(0, 96, {{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1}})},
      {"a system exclusive one byte past its track", MakeSmf(0, 96, {{0x00, 0xF0, 0x02, 0xF7}})},
      {"a program change with no program", MakeSmf(0, 96, {{0x00, 0xC0}})},
      {"a meta event with no type", MakeSmf(0, 96, {{0x00, 0xFF}})},
  };
  for (const auto& [what, bytes] : cases) EXPECT_FALSE(MidiSeconds(bytes)) << what;
}

TEST(MediaCommand, ReadsTheFourCommandStrings) {
  using Kind = MediaCommand::Kind;
  struct Case {
    const char* text;
    Kind kind;
    const char* file;
    bool notify;
  };
  // The file name runs from after open to just before type, spaces and all. An empty name, a play
  // without from 0, and any other verb give Invalid, with an empty file and notify off.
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
  // patched writes a 32-bit big-endian value at an offset: 4 is the header length, and 18 is the
  // first track's length, after the 14-byte header and the track's tag.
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
      {"header length 0xFFFFFFF8 (wraps with its own 8 bytes)", patched(4, 0xFFFFFFF8),
       "runs past the end"},
      {"track length 0xFFFFFFFF", patched(18, 0xFFFFFFFF), "track 1 runs past the end"},
      {"track length 0x80000000", patched(18, 0x80000000), "track 1 runs past the end"},
      {"track length 0xFFFFFFF8", patched(18, 0xFFFFFFF8), "track 1 runs past the end"},
      {"larger than the limit", tooLarge, "larger than the 1 MB the game takes"},
  };
  // Every fault begins with music and the quoted path, then says which check refused the file.
  // 0xFFFFFFF8 plus the 8 bytes of tag and length wraps a 32-bit sum to 0.
  for (const FileCase& c : cases) {
    const std::string fault = CheckMidi(c.file, "/music/Crafted.mid");
    EXPECT_NE(fault.find("music \"/music/Crafted.mid\": "), std::string::npos)
        << c.what << ": " << fault;
    EXPECT_NE(fault.find(c.says), std::string::npos) << c.what << ": " << fault;
  }
}

// Each size check at its exact edge: a file that reaches one byte past a
// header or a track is refused by that check, with its message, and a chunk
// header cut by one byte after the tracks is passed over. The file is given as
// the first `length` bytes of a buffer that goes on with the bytes a loosened
// check would read, so that reading one byte too many shows as a different
// answer, not as a read outside the buffer that only a sanitizer would see.
TEST(CheckMidi, EachSizeCheckHoldsToTheByte) {
  const Bytes good = MakeMidi();        // header length at 4
  ASSERT_LT(good.size(), size_t{256});  // the header length's low byte says it all
  Bytes headerPast = good;
  // The 8 bytes of tag and length plus the stated length now come to one byte more than the file
  // holds.
  headerPast[7] = static_cast<uint8_t>(good.size() - 8 + 1);
  // A good file followed by the header of a 16-byte track, with none of its bytes present.
  const Bytes trailing = Join({good, {'M', 'T', 'r', 'k', 0, 0, 0, 0x10}});
  // 13 bytes fall one short of the 14-byte header. good.size() - 1 cuts the last track byte.
  // trailing.size() - 1 leaves 7 of the 8 bytes of the extra chunk header, which is passed over
  // with no fault.
  const std::vector<std::pair<FileCase, size_t>> cases{
      {{"the header cut by one byte", good, "not a Standard MIDI File"}, 13},
      {{"the header length one byte past the file", headerPast,
        "MIDI header runs past the end of the file"},
       headerPast.size()},
      {{"the track one byte past the file", good, "track 1 runs past the end of the file"},
       good.size() - 1},
      {{"a chunk header cut by one byte after the track", trailing, ""}, trailing.size() - 1},
  };
  for (const auto& [c, length] : cases) {
    const std::string fault = CheckMidi(std::span(c.file).first(length), "Edge.mid");
    // An empty says means the file is accepted; otherwise the whole fault must match, prefix
    // included.
    if (c.says.empty())
      EXPECT_EQ(fault, "") << c.what;
    else
      EXPECT_EQ(fault, "music \"Edge.mid\": " + c.says) << c.what;
  }
}

}  // namespace
}  // namespace vesk::test
