// The level's end. When the main character reaches it, it plays a short tune
// on the flute and spins through its eight pictures, fast at first and ever
// slower, and after about two hundred frames it stands still again and can be
// touched anew. (The main character ends the level on the same touch.)
#include <array>

#include "content/VeskGfx.h"
#include "game/Notes.h"
#include "game/ObjectKit.h"
#include "game/objects/Objects.h"

namespace vesk::game {
namespace {
namespace ending {

using Ending = ObjState<Void>;

constexpr Size EndingBox{32, 26};
constexpr Point2 EndingOffset{4, 7};
constexpr AtLayer EndingLayer{2};
constexpr int32_t Pictures = 8;

// The spin: while the timer is below `FastFrames` the picture advances
// `FastFrames` + 1 - t places a frame; then one place per move event, with
// one more frame between move events every `FastFrames` frames; it ends once
// the timer is above `SpinFrames`.
constexpr int32_t FastFrames = 50;
constexpr int32_t SpinFrames = 196;

// One play of the tune: the note, its delay from the touch, volume and pan.
struct MelodyNote {
  int32_t note = 0;
  int32_t delay = 0;
  int32_t volume = 0;
  int32_t pan = 0;
};

constexpr int32_t FullLeft = -10000;
constexpr int32_t FullRight = 10000;

constexpr std::array<MelodyNote, 8> endingmelody{{{107, 0, VolumeNineTenths, 0},
                                                  {109, 10, VolumeNineTenths, 0},
                                                  {104, 20, VolumeNineTenths, 0},
                                                  {107, 30, VolumeNineTenths, 0},
                                                  {109, 40, VolumeNineTenths, 0},
                                                  {104, 49, VolumeSevenEighths, FullLeft},
                                                  {107, 50, VolumeSevenEighths, FullRight},
                                                  {112, 51, VolumeNineTenths, 0}}};

Ending newinit(int32_t subcode, Point2 pos, int32_t time, G g) {
  Ending st = newObjectState(EndingBox, Void{}, subcode, pos, time, std::move(g));
  st.objrec.offset = EndingOffset;
  st.objrec.layer = EndingLayer;
  st.objrec.ownbounds = EndingBound;
  st.objrec.collidebounds = MainCharBound;
  return st;
}

// Touched: no further touches until the spin ends, the timer counts the
// spin from 0, a move event every frame, and the tune.
Ending newcollide(DirectionSet, int32_t, GameObjectRec, Ending st) {
  st.objrec.collidebounds = 0;
  st.objrec.timer = 0;
  st.objrec.skipmove = 0;
  for (const MelodyNote& n : endingmelody)
    st.gamestate = playSample(FluteSample, n.volume, n.pan, NoteFrequency(n.note), n.delay,
                              std::move(st.gamestate));
  return st;
}

Ending newmove(Ending st) {
  GameObjectRec& r = st.objrec;
  const int32_t t = r.timer;
  if (t > SpinFrames) {
    r.collidebounds = MainCharBound;
    r.skipmove = -1;
    return st;
  }
  const int32_t step = t < FastFrames ? FastFrames - t : 0;
  r.currentsprite = (r.currentsprite + step) % Pictures + 1;
  r.skipmove = t / FastFrames;
  return st;
}

}  // namespace ending
}  // namespace

const VeskObject& EndingObject() {
  static const VeskObject o = [] {
    TypedObject<Void> ending = newObjectType(EndingCode, ending::EndingBox, Void{});
    ending.sprites = {EndingSprite1(), EndingSprite2(), EndingSprite3(), EndingSprite4(),
                      EndingSprite5(), EndingSprite6(), EndingSprite7(), EndingSprite8()};
    ending.initobject = ending::newinit;
    ending.collide = ending::newcollide;
    ending.move = ending::newmove;
    return eraseGameObject(std::move(ending));
  }();
  return o;
}

}  // namespace vesk::game
