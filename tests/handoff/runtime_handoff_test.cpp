// The runtime behind the real two-thread framework: the logic thread calls its
// entry points directly and answers its events, and issues requests from
// inside those events, which the window thread serves in the middle of the
// frame loop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "platform/Framework.h"
#include "tests/handoff/Watchdog.h"
#include "tests/runtime/RuntimeFixture.h"

namespace vesk::test {
namespace {

TEST(RuntimeHandoff, ALevelRunsAcrossTheTwoThreads) {
  const Watchdog watchdog;
  // Built on the window thread by the factory, where it serves requests, and also called directly
  // from the logic thread through rt.
  std::unique_ptr<Runtime> rt;
  std::vector<int32_t> codes;  // logic thread only
  WinObjectRecResult requested;
  int32_t window = 0;
  runFramework(
      [&rt](EventLink& link) -> RequestHandlers& {
        rt = std::make_unique<Runtime>(link);
        return *rt;
      },
      [&](RequestLink& rq) {
        window = rq.request({RqCreateGameWindow, 320, 240, 16, -1, 0, 0}, "WinCreateGameWindow").p1;
        // boundcells[1] is set to 16 << 8 here, and the final check expects the same value back
        // once the level has ended.
        rt->WinSetBoundMap(20, 16, test::PackCells({0, 16 << 8, 0, 0, 0, 0}), 3, 2, 16, 1, 1, 0);
        rt->WinSetViewPosition(0, 0, 0);
        int frames = 0;
        auto onEvent = [&](const CrossCallInfo& e) -> CrossCallInfo {
          codes.push_back(e.code);
          // For type 16 the call-back writes the object's record and issues three requests, which
          // the window thread serves in the middle of the frame loop.
          if (e.code == EvObjectInit && e.p1 == 16) {
            ObjectRecWords r = test::Rec(16, e.p4, e.p5);
            r[rw::SkipMove] = -1;
            rt->WinSetObjectRec(e.p3, r, 0);
            rq.request({RqInitGameObject, 20, 4, 30, 40, 0, 0}, "WinInitGameObject");
            rq.request({RqCreateUserEvent, 3, 1, 2, 0, -1, 0}, "WinCreateUserEvent");
            rq.request({RqPlaySoundSample, 1, -1000, 0, 0, 0, 0}, "WinPlaySoundSample");
          }
          if (e.code == EvObjectInit && e.p1 == 20) {
            ObjectRecWords r = test::Rec(20, e.p4, e.p5);
            // The second word of the request that made the object, 4, is kept as its SubCode and
            // is read back in requested.
            r[rw::SubCode] = e.p2;
            r[rw::SkipMove] = -1;
            rt->WinSetObjectRec(e.p3, r, 0);
          }
          if (e.code == EvQuitLevel) {
            ++frames;
            // Object 2 is read on the third frame, while it still exists; after the level the
            // object list must be empty.
            if (frames == 3) requested = rt->WinGetObjectRec(2, 0);
            // Each EvQuitLevel counts a frame, and p1 = -1 on the third ends the level, giving
            // three pairs of EvTextItems and EvQuitLevel in codes.
            return {ReplyOne, frames >= 3 ? -1 : 0, 0, 0, 0, 0, 0};
          }
          return {ReplyNone, 0, 0, 0, 0, 0, 0};
        };
        rq.requestWithCallbacks({RqPlayLevel, 0, 0, 0, 0, 0, 0}, EventCallback(onEvent));
      });
  // The window handle here comes from the Runtime's own WinCreateGameWindow, and the test expects
  // it to be 1.
  EXPECT_EQ(window, 1);
  EXPECT_EQ(codes, (std::vector<int32_t>{EvObjectInit, EvObjectUserEvent, EvObjectInit,
                                         EvObjectInit, EvObjectDone, EvTextItems, EvQuitLevel,
                                         EvTextItems, EvQuitLevel, EvTextItems, EvQuitLevel}));
  EXPECT_EQ(requested.result, ResultOk);
  EXPECT_EQ(requested.words[rw::ObjType], 20);
  EXPECT_EQ(requested.words[rw::SubCode], 4);
  EXPECT_EQ(requested.words[rw::PosX], 30);
  EXPECT_TRUE(rt->state().objectlist.empty());
  EXPECT_FALSE(rt->state().running);
  EXPECT_EQ(rt->state().boundcells[1], 16 << 8);  // put back at the level's end
}

}  // namespace
}  // namespace vesk::test
