// The level's end: the tune a touch plays and the spin through its eight
// pictures that slows down and stops.
#include "content/VeskGfx.h"
#include "tests/game/ObjectsFixture.h"

namespace vesk::game::test {
namespace {

const std::vector<std::string> Melody{
    "sound id=12 frequency=28160 volume=9000 pan=0 delay=0",
    "sound id=12 frequency=31609 volume=9000 pan=0 delay=10",
    "sound id=12 frequency=23680 volume=9000 pan=0 delay=20",
    "sound id=12 frequency=28160 volume=9000 pan=0 delay=30",
    "sound id=12 frequency=31609 volume=9000 pan=0 delay=40",
    "sound id=12 frequency=23680 volume=8750 pan=-10000 delay=49",
    "sound id=12 frequency=28160 volume=8750 pan=10000 delay=50",
    "sound id=12 frequency=37589 volume=9000 pan=0 delay=51",
};

TEST(Ending, WaitsShowingItsFirstPictureWithoutMoveEvents) {
  Unit u;
  EXPECT_EQ(
      EndingObject().sprites,
      (std::vector<Sprite>{EndingSprite1(), EndingSprite2(), EndingSprite3(), EndingSprite4(),
                           EndingSprite5(), EndingSprite6(), EndingSprite7(), EndingSprite8()}));
  const GameObjectRec r = u.init(EndingObject(), 0, {300, 80}, PlayingState(), 42).objrec;
  EXPECT_EQ(r.offset, (Point2{4, 7}));
  EXPECT_EQ(r.layer, LayerPosition{AtLayer{2}});
  EXPECT_EQ(r.ownbounds, EndingBound);
  EXPECT_EQ(r.collidebounds, MainCharBound);
  EXPECT_EQ(r.bouncebounds, 0);
  EXPECT_EQ(r.currentsprite, 1);
  EXPECT_EQ(r.skipmove, -1);
  EXPECT_EQ(r.timer, 42);
  EXPECT_EQ(r.speed, RealXY{});
  EXPECT_EQ(r.size, (Size{32, 26}));
}

// However it is touched, the touch plays the tune and starts the spin.
TEST(Ending, ATouchPlaysTheMelodyAndStartsTheSpin) {
  for (DirectionSet d : {FromAbove, FromBelow, FromLeft, FromRight, Overlapping}) {
    for (int32_t other : {MainCharCode, EnemyCode}) {
      Unit u;
      const AnyState before = u.init(EndingObject(), 0, {300, 80}, PlayingState(), 42);
      const AnyState after = collide(EndingObject(), before, d, other);
      EXPECT_EQ(u.said(), Melody);
      GameObjectRec expected = before.objrec;
      expected.collidebounds = 0;
      expected.timer = 0;
      expected.skipmove = 0;
      EXPECT_EQ(after.objrec, expected);
      EXPECT_EQ(after.gamestate.gamestate, before.gamestate.gamestate);
    }
  }
}

TEST(Ending, EachMoveEventTurnsThePictureByTheTimeSinceTheTouch) {
  Unit u;
  // (timer, picture before) -> (picture after, frames without a move event after)
  const std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> spin{
      {1, 1, 3, 0},  {2, 3, 4, 0},   {49, 5, 7, 0},  {50, 7, 8, 1}, {51, 8, 1, 1},
      {99, 2, 3, 1}, {100, 3, 4, 2}, {150, 7, 8, 3}, {196, 8, 1, 3}};
  for (const auto& [t, before, after, skip] : spin) {
    AnyState st = u.init(EndingObject());
    st.objrec.collidebounds = 0;
    st.objrec.timer = t;
    st.objrec.currentsprite = before;
    const AnyState moved = EndingObject().move(st);
    EXPECT_EQ(moved.objrec.currentsprite, after) << "t " << t;
    EXPECT_EQ(moved.objrec.skipmove, skip) << "t " << t;
    EXPECT_EQ(moved.objrec.collidebounds, 0) << "t " << t;
  }
  // Past 196 frames the spin ends where it stands and it may be touched again.
  for (int32_t t : {197, 199, 250}) {
    AnyState st = u.init(EndingObject());
    st.objrec.collidebounds = 0;
    st.objrec.timer = t;
    st.objrec.currentsprite = 6;
    st.objrec.skipmove = 3;
    const AnyState moved = EndingObject().move(st);
    EXPECT_EQ(moved.objrec.currentsprite, 6);
    EXPECT_EQ(moved.objrec.skipmove, -1);
    EXPECT_EQ(moved.objrec.collidebounds, MainCharBound);
  }
  EXPECT_TRUE(u.requests().empty());
}

// The probe walks onto the ending and stays on it.
TEST(EndingScenario, TheSpinRunsItsCourseAndATouchAfterItReplaysTheTune) {
  const std::vector<std::string> rows{"............", "............", "..M......E..",
                                      "############"};
  Scenario sc;
  sc.press(5, VkRight);
  sc.release(45, VkRight);
  std::vector<int32_t> sprites;    // the picture at the end of each frame from the touch on
  std::vector<int64_t> touchable;  // frames at whose end it could be touched again
  int64_t touch = -1;
  sc.play(ProbeLevel(rows, {{'E', Places(EndingCode)}}), 320, PlayingState(), [&](int64_t frame) {
    if (touch < 0)
      for (const GameRequest& r : sc.driver.requests())
        if (r.kind == GameRequest::Kind::Sound) touch = r.frame;
    const auto endings = sc.objects(EndingCode);
    if (touch < 0 || endings.size() != 1) return;
    sprites.push_back(endings[0]->spriteslot);
    if (endings[0]->collidebounds == MainCharBound) touchable.push_back(frame);
  });
  ASSERT_GE(touch, 0) << "never touched";
  const std::vector<std::string> said = described(sc.driver.requests(), GameRequest::Kind::Sound);
  ASSERT_EQ(said.size(), 16u) << "the tune once at the touch and once when touched again";
  EXPECT_EQ(std::vector<std::string>(said.begin(), said.begin() + 8), Melody);
  EXPECT_EQ(std::vector<std::string>(said.begin() + 8, said.end()), Melody);
  // The first move event comes the frame after the touch and shows picture 3.
  ASSERT_GE(sprites.size(), 3u);
  EXPECT_EQ(sprites[0], 1);
  EXPECT_EQ(sprites[1], 3);
  EXPECT_EQ(sprites[2], 4);
  // Move events thin out to every 2nd, 3rd, 4th frame; the one at t = 199
  // finds the timer past 196 and makes it touchable again, and the probe
  // standing on it touches it in that frame's collisions.
  int64_t again = -1;
  for (const GameRequest& r : sc.driver.requests())
    if (r.kind == GameRequest::Kind::Sound && r.frame != touch) again = r.frame;
  EXPECT_EQ(again, touch + 199);
  EXPECT_TRUE(touchable.empty());
  // 49 move events every frame (t 1 to 49), 25 every 2nd (50 to 98), 17
  // every 3rd (100 to 148), 12 every 4th (151 to 195); six of the fast ones
  // turn the picture by whole rounds (steps 7, 15, ..., 47).
  int32_t changes = 0;
  for (size_t i = 1; i < 199; ++i) changes += sprites[i] != sprites[i - 1];
  EXPECT_EQ(changes, 49 + 25 + 17 + 12 - 6);
}

// The main character's side: the level ends 800 frames after the touch.
TEST(EndingScenario, TheLevelEnds800FramesAfterTheMainCharacterTouchesIt) {
  const std::vector<std::string> rows{"............", "............", "..M..E......",
                                      "############"};
  Scenario sc;
  sc.press(5, VkRight);
  sc.play(FixtureLevel(rows, {{'E', Places(EndingCode)}}), 1200);
  int64_t touch = -1;
  for (const GameRequest& r : sc.driver.requests())
    if (touch < 0 && r.kind == GameRequest::Kind::Sound && r.words[0] == FluteSample)
      touch = r.frame;
  ASSERT_GE(touch, 0);
  ASSERT_EQ(sc.levelEnds.size(), 1u);
  EXPECT_EQ(sc.levelEnds[0].exitcode, ExitLevelDone);
  EXPECT_EQ(static_cast<int64_t>(sc.states.size()) - 1, touch + 800);
}

}  // namespace
}  // namespace vesk::game::test
