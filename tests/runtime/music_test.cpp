/*
 * Checks the command strings the runtime sends to the music device fake and the results it answers
 * with. A play closes everything, opens the file under the alias MUSIC and plays from 0, adding
 * notify when it loops. A stop closes all. The tests also cover refused commands, an overlong
 * name, the end of a looping piece and a world without a music device.
 */
#include <gtest/gtest.h>

#include "tests/runtime/DeviceFixture.h"

namespace vesk::test {
namespace {

TEST(Music, CommandStringsInOrderWithTheirResults) {
  DeviceWorld w;
  Runtime& rt = w.rt();
  // The second field of each WinResult echoes the call's last argument, 4 here.
  EXPECT_EQ(rt.WinPlayMusic(Text("Vesk.mid"), 1, 4), (WinResult{ResultOk, 4}));
  EXPECT_EQ(rt.WinPlayMusic(Text("Other.mid"), 0, 4).result, ResultOk);
  // A stop answers 1 when its close all is accepted, and 0 when it is refused.
  EXPECT_EQ(rt.WinStopMusic(4), (WinResult{1, 4}));
  EXPECT_EQ(w.music.commands,
            (std::vector<std::string>{"close all", "open Vesk.mid type sequencer alias MUSIC",
                                      "play MUSIC from 0 notify", "close all",
                                      "open Other.mid type sequencer alias MUSIC",
                                      "play MUSIC from 0", "close all"}));
}

TEST(Music, FailuresAnswerInTheirOwnSense) {
  DeviceWorld w;
  Runtime& rt = w.rt();
  w.music.refused = {"open Gone.mid type sequencer alias MUSIC", "close all"};
  // A refused open makes the play answer ResultNoDevice.
  EXPECT_EQ(rt.WinPlayMusic(Text("Gone.mid"), 1, 0).result, ResultNoDevice);
  // No play after a failed open.
  EXPECT_EQ(w.music.commands.back(), "open Gone.mid type sequencer alias MUSIC");
  EXPECT_EQ(rt.WinStopMusic(0).result, 0);
  w.music.refused = {"play MUSIC from 0"};
  // A refused play also answers ResultNoDevice, even though its open went through.
  EXPECT_EQ(rt.WinPlayMusic(Text("Vesk.mid"), 0, 0).result, ResultNoDevice);
  testing::internal::CaptureStderr();
  const size_t before = w.music.commands.size();
  // A 230-character name is rejected before any command is sent, with a too long message on
  // stderr.
  EXPECT_EQ(rt.WinPlayMusic(Text(std::string(230, 'x')), 1, 0).result, ResultNoDevice);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("too long"), std::string::npos);
  EXPECT_EQ(w.music.commands.size(), before);
}

TEST(Music, TheEndOfALoopingPieceReplaysIt) {
  DeviceWorld w;
  Runtime& rt = w.rt();
  ASSERT_EQ(rt.WinPlayMusic(Text("Vesk.mid"), 1, 0).result, ResultOk);
  w.music.finished = true;
  const auto message = w.backend->TakeMessage();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->kind, WindowMessage::Kind::MusicEnded);
  Internals(rt).GameWindowProc(*message);
  // The replay is only the play with notify, so after the close all, open and first play there are
  // four commands in all.
  EXPECT_EQ(w.music.commands.back(), "play MUSIC from 0 notify");
  EXPECT_EQ(w.music.commands.size(), 4u);
  EXPECT_FALSE(w.backend->TakeMessage());
}

TEST(Music, NoDeviceNoMusic) {
  World world;
  // A plain World has no music device, so play answers ResultNoDevice and stop answers 0, both
  // still echoing 3.
  EXPECT_EQ(world.rt.WinPlayMusic(Text("Vesk.mid"), 1, 3), (WinResult{ResultNoDevice, 3}));
  EXPECT_EQ(world.rt.WinStopMusic(3), (WinResult{0, 3}));
}

}  // namespace
}  // namespace vesk::test
