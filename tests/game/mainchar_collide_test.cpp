// What meetings with other objects do to the main character: water, hazards,
// springboards, the level's end, hearts, logs, enemies; its hits, hurt and
// dead; and a chain of stomps, however long.
#include <gtest/gtest.h>

#include <limits>

#include "game/Notes.h"
#include "tests/game/mainchar_fixture.h"

namespace vesk::game::test {
namespace {

// The cry of a hit: five sound 14 requests, falling in frequency and spread over delays 0 to 10.
// Every hit and every death includes it.
const std::vector<std::string> Cries = {
    "sound id=14 frequency=48000 volume=9000 pan=0 delay=0",
    "sound id=14 frequency=46000 volume=9000 pan=0 delay=4",
    "sound id=14 frequency=42000 volume=9000 pan=0 delay=7",
    "sound id=14 frequency=38000 volume=9000 pan=0 delay=9",
    "sound id=14 frequency=30000 volume=9000 pan=0 delay=10",
};

// Concatenates the parts in order, so an expected request list can be built from shared pieces
// like `Cries`.
std::vector<std::string> joined(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// ---------------------------------------------------------------- water

TEST(MainCharCollide, WaterSinksTheSpriteSlowsTheCharacterAndSplashesAtTheSurface) {
  MainCharUnit u;
  // A falling character lands in water lying at (190, 130).
  AnyState st = u.collide(LandedOn, WaterCode, Other(WaterBound, {190, 130}), u.make(FallMode));
  EXPECT_EQ(mc(st).movemode, WaterMode);
  EXPECT_EQ(st.objrec.currentsprite, modeSprite(WaterMode));
  EXPECT_EQ(st.objrec.offset, (Point2{-2, 2}));
  EXPECT_EQ(st.objrec.maxspeed, (RealXY{0.5, 6.0}));
  // Three splash objects of code 257 (subcodes 1 to 3) appear at one point, then the water sound
  // plays at volume 8888.
  EXPECT_EQ(u.said(),
            (std::vector<std::string>{"object code=257 subcode=1 x=210 y=119",
                                      "object code=257 subcode=2 x=210 y=119",
                                      "object code=257 subcode=3 x=210 y=119",
                                      "sound id=3 frequency=0 volume=8888 pan=0 delay=0"}));

  // A second meeting while already in the water changes nothing and asks for nothing.
  expectNothingFrom(u, FromTheSide, WaterCode, Other(WaterBound), st, "already in the water");
}

// ---------------------------------------------------------------- springboard

TEST(MainCharCollide, ASpringboardThrowsALandingUpAndPushesAHitFromBelowDown) {
  struct Spring {
    const char* name;
    DirectionSet d;
    double ry;  // as the bounce off the springboard left it
    MoveMode mode;
    int32_t ry256;
    std::vector<std::string> sound;
  };
  // The springboard counts as the map's sides, so the character has bounced
  // off it (1/16 of its speed, turned) before this event: a landing at 3.0
  // arrives as -0.1875 and leaves at -(2 x 0.1875 + 5.25) = -5.625.
  const Spring cases[] = {
      {"landing at 3.0",
       LandedOn,
       -0.1875,
       JumpMode,
       -1440,
       {"sound id=2 frequency=70000 volume=8888 pan=0 delay=0"}},
      {"landing at 6.0",
       LandedOn,
       -0.375,
       JumpMode,
       -1536,
       {"sound id=2 frequency=70000 volume=8888 pan=0 delay=0"}},
      {"from below at -4.0",
       HitFromBelow,
       0.25,
       FallMode,
       832,
       {"sound id=2 frequency=60000 volume=8888 pan=0 delay=0"}},
      {"both sides count as from above",
       DirectionSet{true, false, true, false},
       0.0,
       JumpMode,
       -1344,
       {"sound id=2 frequency=70000 volume=8888 pan=0 delay=0"}},
      {"a side only", FromTheSide, 0.5, JumpMode, 128, {}},
  };
  // Worked numbers: landing at 6.0 arrives at -0.375 and leaves at -(0.75 + 5.25) = -6.0, which is
  // -1536. Both sides arrive at 0.0 and leave at -5.25, which is -1344. From below, 0.25 becomes
  // 3.25 down in fall mode. A side alone leaves 0.5 unchanged, makes no sound and stays in jump
  // mode.
  for (const Spring& c : cases) {
    MainCharUnit u;
    AnyState st = u.make(JumpMode);
    st.objrec.speed = {1.0, c.ry};
    st = u.collide(c.d, SpringCode, Other(LogBound | MapBoundsBit), u.back(std::move(st)));
    EXPECT_EQ(rfx(st.objrec.speed.ry), c.ry256) << c.name;
    // The springboard changes only the vertical speed.
    EXPECT_EQ(st.objrec.speed.rx, 1.0) << c.name;
    EXPECT_EQ(mc(st).movemode, c.mode) << c.name;
    EXPECT_EQ(st.objrec.currentsprite, modeSprite(c.mode)) << c.name;
    EXPECT_EQ(u.said(), c.sound) << c.name;
  }
}

// ---------------------------------------------------------------- the level's end

TEST(MainCharCollide, TheLevelsEndSendsTheCharacterOffToTheRightAndEndsTheLevelLater) {
  MainCharUnit u;
  AnyState st = u.make(WalkMode);
  // Left is held first, so the push to the right below is seen against a key pointing the other
  // way.
  st = u.keydown(KeyLeft, std::move(st));
  u.driver.clearRequests();
  st = u.collide(FromTheSide, EndingCode, Other(EndingBound), std::move(st));
  // An event 11 after 125 frames, a focus request, and event 1 with p1=1 after 800 frames.
  EXPECT_EQ(u.said(), (std::vector<std::string>{
                          "event 11 p1=0 p2=0 target=0 subcode=-1 delay=125", "focus 0 0 160 0 1 0",
                          "event 1 p1=1 p2=0 target=0 subcode=-1 delay=800"}));
  // 51/256 to the right and 32/256 down, with keys no longer taken, so the character leaves on its
  // own while ignoring the held key.
  EXPECT_EQ(rfx(st.objrec.acceleration.rx), 51);
  EXPECT_EQ(rfx(st.objrec.acceleration.ry), 32);
  EXPECT_EQ(st.objrec.collidebounds, ItemBound);
  EXPECT_TRUE(st.objrec.options.leavemap);
  EXPECT_FALSE(st.objrec.options.getkeys);
  EXPECT_EQ(mc(st).movemode, WalkMode);
}

// ---------------------------------------------------------------- hearts and items

TEST(MainCharCollide, AHeartGivesAHeartBackUpToThree) {
  // Health 3 is the top: the heart adds nothing and no event is sent.
  for (const int32_t health : {0, 1, 2, 3}) {
    MainCharUnit u;
    AnyState st = u.make(WalkMode);
    mc(st).health = health;
    st = u.collide(FromTheSide, HeartCode, Other(ItemBound), std::move(st));
    EXPECT_EQ(mc(st).health, std::min(health + 1, 3));
    const std::vector<std::string> told =
        health < 3 ? std::vector<std::string>{"event 20 p1=" + std::to_string(health + 1) +
                                              " p2=0 target=128 subcode=-1 delay=1"}
                   : std::vector<std::string>{};
    EXPECT_EQ(u.said(), told) << health;
  }
}

TEST(MainCharCollide, ItemsAndAnythingWithoutLogOrEnemyBitsChangeNothing) {
  for (const int32_t code :
       {FlyCode, FallingFlyCode, ButterflyCode, FallingButterflyCode, ExtraLifeCode, 300}) {
    for (const DirectionSet d : {LandedOn, HitFromBelow, FromTheSide}) {
      MainCharUnit u;
      expectNothingFrom(u, d, code, Other(ItemBound), u.make(FallMode), std::to_string(code));
    }
  }
}

// ---------------------------------------------------------------- logs

TEST(MainCharCollide, LandingOnALogBouncesWithTheLogSoundAtARandomPitch) {
  MainCharUnit u;
  AnyState st = u.make(FallMode, PlayingState(1));
  // Seed 1 makes the log sound's pitch known in advance.
  st = u.collide(LandedOn, FullLogCode, Other(LogBound | MapBoundsBit), std::move(st));
  // -1088 is 4.25 up.
  EXPECT_EQ(rfx(st.objrec.speed.ry), -1088);
  EXPECT_EQ(mc(st).movemode, JumpMode);
  EXPECT_EQ(st.objrec.currentsprite, modeSprite(JumpMode));
  // Two draws from seed 1: 75 and 5625; 75 rem 4000 - 5625 rem 4000 = -1550.
  EXPECT_EQ(u.said(),
            (std::vector<std::string>{"sound id=5 frequency=10450 volume=8333 pan=0 delay=0"}));
  // The seed left behind is the second draw.
  EXPECT_EQ(st.gamestate.gamestate.randseed, 5625);

  // From below or the side: nothing.
  for (const DirectionSet d : {HitFromBelow, FromTheSide}) {
    MainCharUnit v;
    // Only a landing bounces off a log.
    expectNothingFrom(v, d, EmptyLogCode, Other(LogBound), v.make(JumpMode), "a log not landed on");
  }
}

// ---------------------------------------------------------------- enemies

TEST(MainCharCollide, AStompBouncesScoresSoundsAndFlashesBetweenTheTwo) {
  struct Flash {
    // `at` is where the flash should appear. Both cases match half the sum of the two x's rounded
    // toward zero: (100 + 113) / 2 = 106 and (-7 + 0) / 2 = -3. The second case pins the rounding
    // for negative sums.
    Point2 me, enemy;
    std::string at;
  };
  for (const Flash& f :
       {Flash{{100, 50}, {113, 70}, "x=106 y=70"}, Flash{{-7, 50}, {0, 70}, "x=-3 y=70"}}) {
    MainCharUnit u;
    AnyState st = u.make(FallMode);
    st.objrec.pos = f.me;
    st = u.collide(LandedOn, EnemyCode, Other(EnemyBound, f.enemy), std::move(st));
    // 1114/256 is about 4.35 up; the stomp costs no health, starts the chain at note 1 and scores
    // 100.
    EXPECT_EQ(rfx(st.objrec.speed.ry), -1114);
    EXPECT_EQ(mc(st).movemode, JumpMode);
    EXPECT_EQ(st.objrec.currentsprite, modeSprite(JumpMode));
    EXPECT_EQ(mc(st).enemynote, 1);
    EXPECT_EQ(mc(st).health, 3);
    EXPECT_EQ(st.gamestate.gamestate.score, 100);
    EXPECT_EQ(u.said(),
              (std::vector<std::string>{"sound id=8 frequency=42192 volume=9000 pan=0 delay=0",
                                        "object code=258 subcode=0 " + f.at}));
  }
}

// The first stomps of a chain score 100, 200, 400, ... at notes 114, 116,
// 118, ...; a long chain keeps the table's highest note and the score stays
// at the largest Int instead of running over.
TEST(MainCharCollide, ALongStompChainKeepsItsNoteInTheTableAndItsScoreFromRunningOver) {
  MainCharUnit u;
  AnyState st = u.make(FallMode);
  int64_t total = 0;
  for (int32_t n = 0; n < 40; ++n) {
    u.driver.clearRequests();
    const int32_t before = st.gamestate.gamestate.score;
    st = u.collide(LandedOn, BeeCode, Other(EnemyBound), std::move(st));
    // After n+1 stomps the unclamped total is 100 x (2^(n+1) - 1). That is 1677721500 after 24
    // stomps, still within Int, and 3355443100 after 25, so the score stays at the largest Int
    // from stomp 25 on.
    total += int64_t{100} << n;
    const int64_t expected = std::min<int64_t>(total, std::numeric_limits<int32_t>::max());
    ASSERT_EQ(st.gamestate.gamestate.score, expected) << "stomp " << n + 1;
    // The score never drops, so it cannot have wrapped around.
    ASSERT_GE(st.gamestate.gamestate.score, before);
    // Each stomp raises the note by 2 until the table's last note, where it stays.
    const int32_t note = std::min(114 + 2 * n, NoteCount - 1);
    ASSERT_EQ(
        u.said(GameRequest::Kind::Sound),
        (std::vector<std::string>{"sound id=8 frequency=" + std::to_string(NoteFrequency(note)) +
                                  " volume=9000 pan=0 delay=0"}))
        << "stomp " << n + 1;
    // `enemynote` keeps counting past the note table's end.
    ASSERT_EQ(mc(st).enemynote, n + 1);
  }
  EXPECT_EQ(st.gamestate.gamestate.score, std::numeric_limits<int32_t>::max());
  // The first three, as heard: notes 114, 116 and 118.
  EXPECT_EQ(NoteFrequency(114), 42192);
  EXPECT_EQ(NoteFrequency(118), 53159);
  EXPECT_EQ(NoteFrequency(143), 225280);
}

TEST(MainCharCollide, ALandingEndsTheChainSoTheNextStompScores100Again) {
  MainCharUnit u;
  AnyState st = u.make(FallMode);
  // Three stomps score 100 + 200 + 400 = 700.
  for (int i = 0; i < 3; ++i) st = u.collide(LandedOn, EnemyCode, Other(EnemyBound), std::move(st));
  EXPECT_EQ(st.gamestate.gamestate.score, 700);
  // Falls and lands.
  st.objrec.speed = {0.0, 3.0};
  // A fall at 3.0, then a small upward speed as a bounce off the ground leaves it, brings the
  // character to walk mode.
  st = u.animationEnd(u.back(std::move(st)));
  st.objrec.speed = {0.0, -0.125};
  st = u.animationEnd(u.back(std::move(st)));
  ASSERT_EQ(mc(st).movemode, WalkMode);
  u.driver.clearRequests();
  // The chain was reset by the landing, so this stomp scores 100 and plays the first note again.
  st = u.collide(LandedOn, HopperCode, Other(EnemyBound), std::move(st));
  EXPECT_EQ(st.gamestate.gamestate.score, 800);
  EXPECT_EQ(u.said(GameRequest::Kind::Sound),
            (std::vector<std::string>{"sound id=8 frequency=42192 volume=9000 pan=0 delay=0"}));
}

TEST(MainCharCollide, AnEnemyFromTheSideOrBelowHurtsUnlessBlinking) {
  // An empty set, for boxes that already overlapped, hurts just as a side or a hit from below
  // does.
  for (const DirectionSet d : {FromTheSide, HitFromBelow, DirectionSet{}}) {
    MainCharUnit u;
    AnyState st = u.collide(d, EnemyCode, Other(EnemyBound), u.make(WalkMode));
    EXPECT_EQ(mc(st).health, 2);
    EXPECT_TRUE(st.objrec.displayoptions.blink);

    // While blinking, the same meeting changes nothing and asks for nothing.
    expectNothingFrom(u, d, EnemyCode, Other(EnemyBound), st, "blinking");
  }
}

// ---------------------------------------------------------------- hits

TEST(MainCharHit, AHitWithHeartsLeftCostsOneCriesAndBlinksFor225Frames) {
  for (const int32_t health : {3, 2, 1}) {
    MainCharUnit u;
    AnyState before = u.make(WalkMode);
    mc(before).health = health;
    mc(before).enemynote = 2;
    AnyState st = u.collide(FromTheSide, EnemyCode, Other(EnemyBound), before);
    EXPECT_EQ(mc(st).health, health - 1);
    EXPECT_EQ(mc(st).movemode, WalkMode);
    EXPECT_EQ(mc(st).enemynote, 2);
    EXPECT_TRUE(st.objrec.displayoptions.blink);
    // Apart from the blink, the object record is exactly as before the hit.
    GameObjectRec unblinked = st.objrec;
    unblinked.displayoptions.blink = false;
    EXPECT_EQ(unblinked, before.objrec);
    EXPECT_EQ(u.said(), joined({{"event 20 p1=" + std::to_string(health - 1) +
                                 " p2=0 target=128 subcode=-1 delay=1"},
                                Cries,
                                {"event 10 p1=0 p2=0 target=0 subcode=-1 delay=225"}}));
  }
}

// A death asks for health -1, the cry, event 11 after 500 frames, an all-zero focus, and event 1
// with p1=2 after 600 frames.
const std::vector<std::string> DeathSaid =
    joined({{"event 20 p1=-1 p2=0 target=128 subcode=-1 delay=1"},
            Cries,
            {"event 11 p1=0 p2=0 target=0 subcode=-1 delay=500", "focus 0 0 0 0 0 0",
             "event 1 p1=2 p2=0 target=0 subcode=-1 delay=600"}});

void expectDead(const AnyState& st) {
  // All three bounds are zero, so the dead character meets nothing and bounces off nothing while
  // it rises, falls and leaves the map without keys.
  const GameObjectRec& r = st.objrec;
  EXPECT_EQ(r.currentsprite, modeSprite(DeadMode));
  EXPECT_EQ(r.ownbounds, 0);
  EXPECT_EQ(r.bouncebounds, 0);
  EXPECT_EQ(r.collidebounds, 0);
  EXPECT_EQ(r.layer, LayerPosition{InFront{}});
  EXPECT_EQ(rfx(r.acceleration.rx), 0);
  EXPECT_EQ(rfx(r.acceleration.ry), 11);  // 1/24
  EXPECT_EQ(rfx(r.speed.rx), 0);
  EXPECT_EQ(rfx(r.speed.ry), -832);  // 3.25 up
  EXPECT_TRUE(r.options.leavemap);
  EXPECT_FALSE(r.options.getkeys);
}

TEST(MainCharHit, AHitWithNoHeartLeftIsDeath) {
  MainCharUnit u;
  AnyState st = u.make(FallMode);
  mc(st).health = 0;
  mc(st).enemynote = 4;
  // The chain note and the last speed survive death unchanged.
  mc(st).lastspeed = {1.0, 2.0};
  st = u.collide(HitFromBelow, BeeCode, Other(EnemyBound), std::move(st));
  expectDead(st);
  EXPECT_EQ(mc(st).movemode, DeadMode);
  EXPECT_EQ(mc(st).health, -1);
  EXPECT_EQ(mc(st).enemynote, 4);
  EXPECT_EQ(mc(st).lastspeed, (RealXY{1.0, 2.0}));
  EXPECT_EQ(u.said(), DeathSaid);
}

TEST(MainCharHit, AHazardKillsWhateverTheHealthAndTheBlinking) {
  for (const bool blinking : {false, true}) {
    MainCharUnit u;
    AnyState st = u.make(WalkMode);
    // A hazard kills at full health and even while blinking, unlike an enemy.
    st.objrec.displayoptions.blink = blinking;
    st = u.collide(FromTheSide, HazardCode, Other(HazardBound | MapBoundsBit), std::move(st));
    expectDead(st);
    EXPECT_EQ(mc(st).health, -1);
    EXPECT_EQ(u.said(), DeathSaid);
  }
}

TEST(MainCharHit, DeathWithTheLastLifeAlsoQueuesGameOver) {
  MainCharUnit u;
  GameState s = PlayingState();
  s.lives = 0;
  AnyState st = u.collide(FromTheSide, HazardCode, Other(HazardBound), u.make(WalkMode, s));
  // With no life left, event 2 is queued after 350 frames, in addition to the usual death
  // requests.
  EXPECT_EQ(u.said(), joined({DeathSaid, {"event 2 p1=0 p2=0 target=0 subcode=-1 delay=350"}}));
  // The lives count is not lowered here.
  EXPECT_EQ(st.gamestate.gamestate.lives, 0);
}

// The game over comes with a death when no life is left, not a life early:
// a death with a life left only ends the level.
TEST(MainCharHit, DeathWithALifeLeftQueuesNoGameOver) {
  for (const int32_t lives : {1, 2, 3}) {
    MainCharUnit u;
    GameState s = PlayingState();
    s.lives = lives;
    AnyState st = u.collide(FromTheSide, HazardCode, Other(HazardBound), u.make(WalkMode, s));
    // With any life left, the requests are exactly those of a plain death.
    EXPECT_EQ(u.said(), DeathSaid) << lives << " lives";
    EXPECT_EQ(st.gamestate.gamestate.lives, lives);
  }
}

}  // namespace
}  // namespace vesk::game::test
