// The vocabulary in which a game describes itself to the engine: the game,
// its levels, bound maps, layers, bitmaps, sprites, object types with their
// ten event functions, the per-object record and the small option records.
//
// All records are immutable values: a game builds them once and the engine
// copies and rebuilds them. The engine is generic in the game's own state
// type `GS`; each object type's own state is held type-erased in `std::any`.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/EngineReport.h"
#include "engine/GameCodes.h"
#include "engine/gst.h"

namespace vesk {

// Small types of the window-and-event framework, used as they are.
struct Point2 {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const Point2&, const Point2&) = default;
};

struct Size {
  int32_t w = 0;
  int32_t h = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct RGBColour {
  int32_t r = 0;
  int32_t g = 0;
  int32_t b = 0;
  friend bool operator==(const RGBColour&, const RGBColour&) = default;
};

// The framework's colour value; only its red, green and blue components matter.
using Colour = RGBColour;
inline constexpr Colour Black{0, 0, 0};

// One row of a map: one cell value per column.
using MapRow = std::vector<int32_t>;
using MapRows = std::vector<MapRow>;

// (frame or tile, duration in frames) pairs of animations and tile sequences.
using FramePairs = std::vector<std::pair<int32_t, int32_t>>;

// Side bits, the map's bounds bits, result codes and key codes are shared
// with the runtime: see engine/GameCodes.h.

// ---------------------------------------------------------------- bitmaps

struct GameBitmap {
  std::string bitmapname;
  Size unitsize;
  int32_t dimx = 0;
  int32_t dimy = 0;
  std::optional<Point2> transparent;
  friend bool operator==(const GameBitmap&, const GameBitmap&) = default;
};

struct Sprite {
  GameBitmap bitmap;
  FramePairs sequence;
  bool loop = false;
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

// ---------------------------------------------------------------- maps and layers

struct BoundMap {
  MapRows map;
  Size blocksize;
  int32_t firstobjectcode = 0;
  int32_t marginx = 0;
  int32_t marginy = 0;
};

// A tile sequence: its (negative) id and its (tile, duration) pairs.
using TileSequence = std::pair<int32_t, FramePairs>;

// The position at which a layer is drawn, from the view position and frame number.
using LayerMovement = std::function<Point2(Point2 view, int32_t frame)>;

struct Layer {
  GameBitmap bitmap;
  MapRows layermap;
  std::vector<TileSequence> sequences;
  LayerMovement movement;
};

// Width and height of a map: the first row's length and the number of rows.
inline int32_t mapWidth(const MapRows& rows) {
  return rows.empty() ? 0 : static_cast<int32_t>(rows.front().size());
}
inline int32_t mapHeight(const MapRows& rows) { return static_cast<int32_t>(rows.size()); }

// ---------------------------------------------------------------- level records

struct Music {
  std::string musicfile;
  bool loop = false;
  bool keepplaying = false;
};

struct SoundSample {
  int32_t soundid = 0;
  std::string soundfile;
  int32_t soundbuffers = 0;
};

struct LevelOptions {
  std::optional<Colour> fillbackground;
  bool escquit = false;
  bool keyscroll = false;
  bool fadein = false;
  bool fadeout = false;
};

// ---------------------------------------------------------------- the object record

enum class Rotation { NoRotation, Rotate90, Rotate180, Rotate270 };
enum class XDirection { DirLeft, DirRight };
enum class YDirection { DirUp, DirDown };

struct DisplayOptions {
  bool blink = false;
  bool stretch = false;
  bool mirrorx = false;
  bool mirrory = false;
  Rotation rotation = Rotation::NoRotation;
  friend bool operator==(const DisplayOptions&, const DisplayOptions&) = default;
};

struct ObjectOptions {
  bool leavemap = false;
  bool getkeys = false;
  bool keyrepeat = false;
  bool screenfixed = false;
  XDirection xdirection = XDirection::DirRight;
  YDirection ydirection = YDirection::DirDown;
  bool mirrorleft = false;
  bool mirrorup = false;
  bool holdwhilenegative = false;
  bool keepmapcode = false;
  friend bool operator==(const ObjectOptions&, const ObjectOptions&) = default;
};

struct InFront {
  friend bool operator==(const InFront&, const InFront&) = default;
};
struct AtLayer {
  int32_t n = 0;
  friend bool operator==(const AtLayer&, const AtLayer&) = default;
};
using LayerPosition = std::variant<InFront, AtLayer>;

struct DirectionSet {
  bool top = false;
  bool left = false;
  bool bottom = false;
  bool right = false;
  friend bool operator==(const DirectionSet&, const DirectionSet&) = default;
};

struct Factor {
  double r = 0.0;
  friend bool operator==(const Factor&, const Factor&) = default;
};
struct Value {
  double r = 0.0;
  friend bool operator==(const Value&, const Value&) = default;
};
using FV = std::variant<Factor, Value>;

struct FVXY {
  FV fvx = Value{0.0};
  FV fvy = Value{0.0};
  friend bool operator==(const FVXY&, const FVXY&) = default;
};

struct RealXY {
  double rx = 0.0;
  double ry = 0.0;
  friend bool operator==(const RealXY&, const RealXY&) = default;
};

struct GameObjectRec {
  bool active = false;
  int32_t subcode = 0;
  Size size;
  Point2 pos;
  Point2 offset;
  int32_t currentsprite = 0;
  DisplayOptions displayoptions;
  int32_t ownbounds = 0;
  int32_t bouncebounds = 0;
  int32_t collidebounds = 0;
  Point2 forgetdistance;
  int32_t timer = 0;
  LayerPosition layer = InFront{};
  RealXY acceleration;
  RealXY speed;
  FVXY bounce;
  RealXY maxspeed;
  FVXY slowdown;
  int32_t skipmove = 0;
  ObjectOptions options;
  friend bool operator==(const GameObjectRec&, const GameObjectRec&) = default;
};

// ---------------------------------------------------------------- engine operations' records

struct ObjectFocus {
  int32_t borderleft = 0;
  int32_t bordertop = 0;
  int32_t borderright = 0;
  int32_t borderbottom = 0;
  int32_t scrollspeedx = 0;
  int32_t scrollspeedy = 0;
  friend bool operator==(const ObjectFocus&, const ObjectFocus&) = default;
};

struct Self {};
struct AllObjects {};
struct BoundType {
  int32_t n = 0;
};
using EventTarget = std::variant<Self, AllObjects, BoundType>;

struct ScreenSize {
  Size size;
};
struct ColorDepth {
  int32_t depth = 0;
};
using GameAttribute = std::variant<ScreenSize, ColorDepth>;

// ---------------------------------------------------------------- text items

struct Style {
  std::string fontname;
  int32_t fontsize = 0;
  bool bold = false;
  bool italic = false;
  friend bool operator==(const Style&, const Style&) = default;
};

struct Shadow {
  Point2 offset;
  Colour color;
  friend bool operator==(const Shadow&, const Shadow&) = default;
};

// Each pair holds the flag for x first, then for y.
struct Alignment {
  std::pair<bool, bool> fromscreencentre{false, false};
  std::pair<bool, bool> centred{false, false};
  friend bool operator==(const Alignment&, const Alignment&) = default;
};

struct GameText {
  std::string format;
  std::optional<int32_t> textvalue;
  Point2 position;
  Style style;
  Colour color;
  std::optional<Shadow> shadow;
  Alignment alignment;
  friend bool operator==(const GameText&, const GameText&) = default;
};

// ---------------------------------------------------------------- game-state-dependent records

// What every event function works on. `S` is the object type's own state;
// the level keeps every type's states type-erased (`S` = `std::any`).
template <class GS, class S = std::any>
struct GameObjectState {
  S objstate{};
  GameObjectRec objrec;
  GSt<GS> gamestate;
};

template <class GS, class S = std::any>
struct GameObject {
  using State = GameObjectState<GS, S>;
  int32_t objtype = 0;
  std::vector<Sprite> sprites;
  std::function<State(int32_t subcode, Point2 pos, int32_t frame, GSt<GS>)> initobject;
  std::function<GSt<GS>(State)> done;
  std::function<State(State)> move;
  std::function<State(State)> animation;
  std::function<State(DirectionSet, int32_t mapcode, State)> touchbound;
  std::function<State(DirectionSet, int32_t othercode, GameObjectRec other, State)> collide;
  std::function<State(State)> frametimer;
  std::function<State(int32_t key, State)> keydown;
  std::function<State(int32_t key, State)> keyup;
  std::function<State(int32_t event, int32_t p1, int32_t p2, State)> userevent;
};

// An object type with its own state type turned into one that a level can
// list beside others: each event function takes the state out of the
// `std::any`, runs, and puts the new state back.
template <class GS, class S>
GameObject<GS> eraseGameObject(GameObject<GS, S> typed) {
  if constexpr (std::is_same_v<S, std::any>) {
    return typed;
  } else {
    using Any = GameObjectState<GS>;
    using Typed = GameObjectState<GS, S>;
    const int32_t code = typed.objtype;
    auto in = [code](Any&& st) {
      S* s = std::any_cast<S>(&st.objstate);
      if (s == nullptr) {
        engineFatalError("Run time error, the state of an object of type " + std::to_string(code) +
                         " is not of the type's state type");
      }
      return Typed{std::move(*s), std::move(st.objrec), std::move(st.gamestate)};
    };
    auto out = [](Typed&& st) {
      return Any{std::any(std::move(st.objstate)), std::move(st.objrec), std::move(st.gamestate)};
    };
    GameObject<GS> o;
    o.objtype = typed.objtype;
    o.sprites = std::move(typed.sprites);
    o.initobject = [f = std::move(typed.initobject), out](int32_t sub, Point2 pos, int32_t frame,
                                                          GSt<GS> g) {
      return out(f(sub, pos, frame, std::move(g)));
    };
    o.done = [f = std::move(typed.done), in](Any st) { return f(in(std::move(st))); };
    auto plain = [in, out](std::function<Typed(Typed)> f) {
      return [f = std::move(f), in, out](Any st) { return out(f(in(std::move(st)))); };
    };
    o.move = plain(std::move(typed.move));
    o.animation = plain(std::move(typed.animation));
    o.frametimer = plain(std::move(typed.frametimer));
    o.touchbound = [f = std::move(typed.touchbound), in, out](DirectionSet d, int32_t mapcode,
                                                              Any st) {
      return out(f(d, mapcode, in(std::move(st))));
    };
    o.collide = [f = std::move(typed.collide), in, out](DirectionSet d, int32_t othercode,
                                                        GameObjectRec other, Any st) {
      return out(f(d, othercode, std::move(other), in(std::move(st))));
    };
    o.keydown = [f = std::move(typed.keydown), in, out](int32_t key, Any st) {
      return out(f(key, in(std::move(st))));
    };
    o.keyup = [f = std::move(typed.keyup), in, out](int32_t key, Any st) {
      return out(f(key, in(std::move(st))));
    };
    o.userevent = [f = std::move(typed.userevent), in, out](int32_t ev, int32_t p1, int32_t p2,
                                                            Any st) {
      return out(f(ev, p1, p2, in(std::move(st))));
    };
    return o;
  }
}

template <class GS>
struct Level {
  BoundMap boundmap;
  Point2 initpos;
  std::vector<Layer> layers;
  std::vector<GameObject<GS>> objects;
  std::optional<Music> music;
  std::vector<SoundSample> soundsamples;
  LevelOptions leveloptions;
};

template <class GS>
struct Game {
  std::vector<Level<GS>> levels;
  std::function<std::pair<bool, GSt<GS>>(GSt<GS>)> quitfunction;
  std::function<std::pair<int32_t, GSt<GS>>(GSt<GS>)> nextlevelfunction;
  std::function<std::pair<std::vector<GameText>, GSt<GS>>(GSt<GS>)> textitems;
};

}  // namespace vesk
