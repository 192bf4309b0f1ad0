// The runtime on SDL's own devices, under its dummy drivers.
#include <gtest/gtest.h>

#include "engine/runtime/SdlRuntime.h"
#include "tests/runtime/DeviceFixture.h"

namespace vesk::test {
namespace {

// The bitmap is asked for as "tiles.BMP" but matches the resource "Tiles.bmp", and the call
// returns id 1.
TEST(SdlRuntime, OpensTheWindowLoadsAndShowsAFrame) {
  const Bytes tiles = CodedBmp(40, 16);
  const Bytes jump = SimpleWave();
  const Resource table[] = {{"Tiles.bmp", tiles}, {"JUMP.WAV", jump}};
  World world;
  std::shared_ptr<Runtime> rt = MakeSdlRuntime(world, table, nullptr, MixerSettings{}).runtime;
  ASSERT_EQ(rt->WinCreateGameWindow(320, 240, 16, 1), 1);
  EXPECT_TRUE(rt->devices().SoundEnabled());
  ASSERT_EQ(rt->WinInitGameBitmap(0, Text("tiles.BMP"), 40, 16, 20, 16, 0).result, 1);
  ASSERT_EQ(rt->WinInitLayer(1, 1, PackCells({1, 2}), 2, 1, 1, 0).result, ResultOk);
  ASSERT_EQ(rt->WinInitSoundSample(1, Text("JUMP.WAV"), 2, 0).result, ResultOk);
  rt->WinPlaySoundSample(1, 0, 0, 0, 0);
  rt->WinDrawGameText(0, 0, Text("Lives %d"), 3, 255, 255, 255, Text("Arial"), 14, 1, 0, 1, 1, 1, 0,
                      0, 0, 0, 0);
  // A music file that is not in the table returns ResultNoDevice.
  EXPECT_EQ(rt->WinPlayMusic(Text("Missing.mid"), 1, 0).result, ResultNoDevice);
  rt->state().running = true;
  EXPECT_EQ(Internals(*rt).ComposeFrame(Wipe::Plain), 0);
  // Destroying the window turns sound off.
  Internals(*rt).GameWindowProc({WindowMessage::Kind::Destroy, 0});
  EXPECT_FALSE(rt->devices().SoundEnabled());
  // Freeing every sample (id -1) after sound has shut down must still return normally.
  rt->WinInitSoundSample(-1, {}, 0, 0);
}

}  // namespace
}  // namespace vesk::test
