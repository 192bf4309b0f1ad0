// The status line's hearts and icons, and the object that starts a play level.
#include "content/VeskGfx.h"
#include "tests/game/ObjectsFixture.h"

namespace vesk::game::test {
namespace {

// The three hearts (subcodes 1 to 3) start on sprite 2, the held picture. Icons 10 to 13 show
// sprites 3 to 6, that is, the subcode minus 7.
TEST(Status, HeartsStartHeldAndIconsShowTheirOwnPicture) {
  Unit u;
  EXPECT_EQ(StatusObject().sprites,
            (std::vector<Sprite>{StatusSprite1(), StatusSprite2(), StatusSprite3(), StatusSprite4(),
                                 StatusSprite5(), StatusSprite6()}));
  const std::vector<std::pair<int32_t, int32_t>> spriteBySubcode{{1, 2},  {2, 2},  {3, 2}, {10, 3},
                                                                 {11, 4}, {12, 5}, {13, 6}};
  for (const auto& [subcode, sprite] : spriteBySubcode) {
    const GameObjectRec r = u.init(StatusObject(), subcode, {181, 7}).objrec;
    EXPECT_EQ(r.currentsprite, sprite) << "subcode " << subcode;
    EXPECT_TRUE(r.options.screenfixed);
    // Owning StatusBound is what lets an event addressed to that bound reach every status object.
    EXPECT_EQ(r.ownbounds, StatusBound);
    EXPECT_EQ(r.bouncebounds | r.collidebounds, 0);
    EXPECT_EQ(r.layer, LayerPosition{AtLayer{10}});
    EXPECT_EQ(r.size, (Size{12, 12}));
  }
}

// Heart k shows sprite 2 when the health is at least k, and sprite 1 otherwise. For example, a
// health of 2 keeps hearts 1 and 2 held and loses heart 3, because 2 < 3. A health of -1 or 7
// simply falls below or above all three hearts.
TEST(Status, HeartKIsHeldWhileTheHealthIsAtLeastK) {
  Unit u;
  // health -> sprites of hearts 1, 2, 3 (1 lost, 2 held)
  const std::vector<std::pair<int32_t, std::array<int32_t, 3>>> cases{
      {3, {2, 2, 2}}, {2, {2, 2, 1}},  {1, {2, 1, 1}},
      {0, {1, 1, 1}}, {-1, {1, 1, 1}}, {7, {2, 2, 2}}};
  for (const auto& [health, expected] : cases) {
    for (int32_t heart = 1; heart <= 3; ++heart) {
      AnyState st = u.init(StatusObject(), heart);
      // The starting sprite alternates with the parity of health plus heart, so each heart is
      // tried from both the held and the lost picture. The result must not depend on which one it
      // started from.
      st.objrec.currentsprite = 1 + (health + heart) % 2;  // whatever it showed before
      st = StatusObject().userevent(HealthEvent, health, 0, std::move(st));
      EXPECT_EQ(st.objrec.currentsprite, expected[static_cast<size_t>(heart - 1)])
          << "health " << health << ", heart " << heart;
    }
  }
}

TEST(Status, IconsIgnoreTheHealthAndHeartsIgnoreOtherEvents) {
  Unit u;
  // Icons leave their record unchanged even for a health of 0, which would mark every heart as
  // lost.
  for (int32_t icon : {10, 11, 12, 13}) {
    const AnyState before = u.init(StatusObject(), icon);
    EXPECT_EQ(StatusObject().userevent(HealthEvent, 0, 0, before).objrec, before.objrec)
        << "icon " << icon;
  }
  // Hearts ignore these events, including the unnamed code 21, and keep their record unchanged.
  for (int32_t event : {EndLevelEvent, GameOverEvent, BlinkOffEvent, StopEvent, 21}) {
    const AnyState before = u.init(StatusObject(), 1);
    EXPECT_EQ(StatusObject().userevent(event, 0, 0, before).objrec, before.objrec)
        << "event " << event;
  }
}

// In real frames: a health of 1 sent to every status object (any subcode)
// leaves the first heart held and the other two lost; the icons keep theirs.
// The probe is made before the level's first step and the status line
// during it: an event due in that first step would find no heart, so it is
// sent for the second.
TEST(StatusScenario, TheHeartsFollowAHealthEventSentToTheStatusLine) {
  Level<GameState> level = ProbeLevel({"....", "M...", "####"});
  for (VeskObject& type : level.objects) {
    if (type.objtype != MainCharCode) continue;
    // The original init is captured by value. The wrapper therefore calls the function that was
    // there before, not itself, once type.initobject has been replaced.
    type.initobject = [init = type.initobject](int32_t subcode, Point2 pos, int32_t time, G g) {
      AnyState st = init(subcode, pos, time, std::move(g));
      // .second takes the updated game state out of the returned pair; the other part of the
      // result is dropped.
      st.gamestate = createUserGameEvent(HealthEvent, 1, 0, BoundType{StatusBound}, -1, 2,
                                         std::move(st.gamestate))
                         .second;
      return st;
    };
  }
  Scenario sc;
  std::vector<std::vector<int32_t>> sprites;  // per frame
  // Three frames are played, and sprites gets one entry per frame holding the status objects'
  // sprites in list order.
  sc.play(level, 3, PlayingState(), [&](int64_t) {
    sprites.emplace_back();
    for (const ObjectEntry* o : sc.objects(StatusCode)) sprites.back().push_back(o->spriteslot);
  });
  // Frame 0: the three held hearts, then the icons for subcodes 10, 11, 12, 10, 13, 10, in the
  // order the starter requests them.
  EXPECT_EQ(sprites[0], (std::vector<int32_t>{2, 2, 2, 3, 4, 5, 3, 6, 3}));
  // Frame 1: with a health of 1, only heart 1 stays held; the icons are unchanged.
  EXPECT_EQ(sprites[1], (std::vector<int32_t>{2, 1, 1, 3, 4, 5, 3, 6, 3}));
  // No further event arrives, so frame 2 looks the same as frame 1.
  EXPECT_EQ(sprites[2], sprites[1]);
}

TEST(LevelStart, SetsTheQuitExitCodeThenPutsUpTheStatusLineAndTheCloudsAndGoes) {
  Unit u;
  GameState s = PlayingState();
  // The exit code is set to a different value first, so the check below proves that init overwrote
  // it with ExitQuit.
  s.exitcode = ExitLevelDone;
  const AnyState st = u.init(LevelStartObject(), 0, {-1, -1}, s);
  EXPECT_EQ(st.gamestate.gamestate.exitcode, ExitQuit);
  EXPECT_FALSE(st.objrec.active);
  EXPECT_EQ(st.objrec.size, (Size{1, 1}));
  EXPECT_TRUE(LevelStartObject().sprites.empty());
  // Nine status objects (code 272) are requested at their screen points, then three clouds (code
  // 26) at (-1, -1). The clouds' own init replaces that point according to their subcode.
  EXPECT_EQ(u.said(), (std::vector<std::string>{
                          "object code=272 subcode=1 x=181 y=7",
                          "object code=272 subcode=2 x=193 y=7",
                          "object code=272 subcode=3 x=205 y=7",
                          "object code=272 subcode=10 x=46 y=7",
                          "object code=272 subcode=11 x=257 y=7",
                          "object code=272 subcode=12 x=85 y=7",
                          "object code=272 subcode=10 x=94 y=7",
                          "object code=272 subcode=13 x=133 y=7",
                          "object code=272 subcode=10 x=142 y=7",
                          "object code=26 subcode=1 x=-1 y=-1",
                          "object code=26 subcode=2 x=-1 y=-1",
                          "object code=26 subcode=3 x=-1 y=-1",
                      }));
}

// Within a single frame, the status line and the three clouds already exist, and the starter, made
// inactive by its init, is gone from the object list.
TEST(LevelStartScenario, FromTheFirstFrameTheStatusLineAndCloudsAreUpAndTheStarterIsGone) {
  Scenario sc;
  std::vector<int32_t> statusSprites, codes;
  sc.play(ProbeLevel({"....", "M...", "####"}), 1, PlayingState(), [&](int64_t) {
    for (const ObjectEntry* o : sc.objects(StatusCode)) statusSprites.push_back(o->spriteslot);
    for (const ObjectEntry& o : sc.driver.runtime().state().objectlist) codes.push_back(o.objtype);
  });
  EXPECT_EQ(statusSprites, (std::vector<int32_t>{2, 2, 2, 3, 4, 5, 3, 6, 3}));
  EXPECT_EQ(std::count(codes.begin(), codes.end(), CloudCode), 3);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LevelStartCode), 0);
}

TEST(LevelStartScenario, EscInAPlayLevelLeavesTheQuitExitCodeSoTheGameEnds) {
  Scenario sc;
  sc.press(30, VkEscape);
  // Escape is pressed at frame 30 of a level allowed 200 frames.
  sc.play(ProbeLevel({"....", "M...", "####"}), 200);
  ASSERT_EQ(sc.levelEnds.size(), 1u);
  EXPECT_EQ(sc.levelEnds[0].exitcode, ExitQuit);
  EXPECT_LT(sc.states.size(), 200u) << "Esc ended the level";
  // The level end's exit code is still ExitQuit, and NextLevelFunction gives 0 as its first value
  // for that end.
  EXPECT_EQ(NextLevelFunction(sc.levelEnds[0]).first, 0);
}

}  // namespace
}  // namespace vesk::game::test
