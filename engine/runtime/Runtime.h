// The runtime that plays a level: one object holding all of its state.
//
// How it fits together
// --------------------
// * The logic side calls the direct entry points through `WinApi`; the
//   window-and-event framework hands it the requests, which go to the
//   handlers of `RequestHandlers` (1900 create window, 1901 play level,
//   1903 sound, 1904 object, 1905 user event). Both are this class.
// * Every engine event (500..513) leaves through the `EventLink` given at
//   construction and its reply comes back from it. Requests that the logic side
//   issues while it handles an event arrive as nested calls of the request
//   handlers; they only append to the object list and the event queue.
// * All state is in `state()` (RuntimeState): objects, timed events, view,
//   focus, bound map, keys, level options, and `state().devices` (DeviceState):
//   the lists of game bitmaps with their tile sequences, layers, sprite
//   animations and sound samples.
//
// The device seam
// ---------------
// * The runtime reaches the display, the pictures, the text, the sound, the
//   music and the window's message queue only through `FrameDevices`
//   (FrameDevices.h): open the game window, load a picture, make a sample's
//   buffers, play and stop music; fill, draw one layer at a position, draw
//   one object, draw a line of text, flip, present a rectangle, black bands,
//   clear the front, play a sample, replay the music, release. The core
//   decides what is drawn and in which order (fill, objects at layer 0 or
//   below, each layer then its objects, the further object layers, the
//   objects in front, then EvTextItems) and raises EvLayerMovement itself;
//   the device draws what it is handed.
// * The device entry points of `WinApi` (bitmaps, transparent colour, tile
//   sequences, layers, sprite animations, text, music, samples) keep their
//   lists in `state().devices`, with the pictures and sound buffers that the
//   devices make as typed handles; the looping animations' and tile
//   sequences' per-frame advance is done by the core (AnimationTiming.cpp)
//   from those lists.
// * The object step plays each object's own (non-looping) animation from
//   `state().devices.animations` and raises EvObjectAnimation at its end; the
//   position is kept per object in ObjectEntry::animpos/animframesleft.
// * The window procedure's logic (keys to object key events, Esc, key scroll,
//   close, paint, music end, destroy) is `GameWindowProc`, fed with the
//   platform's neutral `WindowMessage`s through FrameDevices::TakeMessage.
//
// A level can be played whole (`WinPlayLevel`) or frame by frame:
// `BeginLevel`, then `PlayFrame` while it answers true, then `EndLevel`.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/WinApi.h"
#include "engine/runtime/EngineCalls.h"
#include "engine/runtime/FrameDevices.h"
#include "engine/runtime/RuntimeState.h"

namespace vesk {

namespace test {
class RuntimeTestAccess;
}  // namespace test

// What a composed frame does on the display: the opening wipe of a level
// that fades in (black bands drawn back from the edges), a plain present, or
// the closing wipe of a level that fades out (bands closing in).
enum class Wipe { Opening, Plain, Closing };

// Which objects `RemoveObjects` removes: all of them without their done
// events (the level's end), the inactive ones, or the one of an id.
enum class Removal { All, Inactive, ById };

class Runtime final : public WinApi, public RequestHandlers {
 public:
  explicit Runtime(EventLink& link);
  Runtime(EventLink& link, FrameDevices& devices);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  RuntimeState& state() { return state_; }
  const RuntimeState& state() const { return state_; }
  FrameDevices& devices() { return *devices_; }
  void AttachDevices(FrameDevices& devices) { devices_ = &devices; }

  // What a game window whose display cannot be set up does after the
  // failing step's message: end the program with "Game Window could not be
  // created" (tests replace it).
  std::function<void()> onFatal;

  // ---- direct entry points (logic thread)
  CountedString WinPackInt(int32_t n) override;
  WinResult WinInitGameBitmap(int32_t id, const CountedString& name, int32_t width, int32_t height,
                              int32_t unitwidth, int32_t unitheight, int32_t toolbox) override;
  WinResult WinClearGameBitmap(int32_t id, int32_t toolbox) override;
  WinResult WinClearAllGameBitmaps(int32_t toolbox) override;
  WinResult WinSetTransparentColor(int32_t id, int32_t x, int32_t y, int32_t toolbox) override;
  WinResult WinInitTileSequence(int32_t bitmapid, int32_t seqid, const CountedString& pairs,
                                int32_t toolbox) override;
  WinResult WinSetBoundMap(int32_t blockwidth, int32_t blockheight, const CountedString& cells,
                           int32_t mapwidth, int32_t mapheight, int32_t firstobjectcode,
                           int32_t marginx, int32_t marginy, int32_t toolbox) override;
  WinResult WinSetViewPosition(int32_t x, int32_t y, int32_t toolbox) override;
  WinResult WinInitLayer(int32_t key, int32_t bitmapid, const CountedString& tiles,
                         int32_t mapwidth, int32_t mapheight, int32_t unused,
                         int32_t toolbox) override;
  WinResult WinClearLayer(int32_t key, int32_t toolbox) override;
  WinResult WinInitSpriteAnimation(int32_t bitmapid, const CountedString& pairs, int32_t loop,
                                   int32_t toolbox) override;
  WinResult WinSetObjectFocus(int32_t borderleft, int32_t bordertop, int32_t borderright,
                              int32_t borderbottom, int32_t scrollspeedx, int32_t scrollspeedy,
                              int32_t toolbox) override;
  WinResult WinSetObjectRec(int32_t id, const ObjectRecWords& words, int32_t toolbox) override;
  WinObjectRecResult WinGetObjectRec(int32_t id, int32_t toolbox) override;
  WinResult WinDrawGameText(int32_t x, int32_t y, const CountedString& format, int32_t value,
                            int32_t red, int32_t green, int32_t blue, const CountedString& fontname,
                            int32_t height, int32_t bold, int32_t italic, int32_t shadow,
                            int32_t shadowdx, int32_t shadowdy, int32_t shadowred,
                            int32_t shadowgreen, int32_t shadowblue, int32_t alignment,
                            int32_t toolbox) override;
  WinResult WinPlayMusic(const CountedString& file, int32_t loop, int32_t toolbox) override;
  WinResult WinStopMusic(int32_t toolbox) override;
  WinResult WinSetLevelOptions(int32_t red, int32_t green, int32_t blue, int32_t escquit,
                               int32_t keyscroll, int32_t fadein, int32_t fadeout,
                               int32_t toolbox) override;
  WinResult WinInitSoundSample(int32_t id, const CountedString& file, int32_t buffers,
                               int32_t toolbox) override;

  // ---- request handlers (window thread)
  int32_t WinCreateGameWindow(int32_t width, int32_t height, int32_t depth,
                              int32_t fullscreen) override;
  void WinPlayLevel() override;
  void WinPlaySoundSample(int32_t id, int32_t volume, int32_t pan, int32_t frequency,
                          int32_t delay) override;
  void WinInitGameObject(int32_t code, int32_t subcode, int32_t x, int32_t y) override;
  void WinCreateUserEvent(int32_t event, int32_t p1, int32_t p2, int32_t target, int32_t subcode,
                          int32_t delay) override;
  // The process closes: the game window's release (as on its destroy message).
  void WinDestroyGameWindow() override;
  // The framework initialises: no window, not running, frame 0.
  void WinInitGameGlobals() override;

  // ---- the level, frame by frame
  void BeginLevel();
  bool PlayFrame();  // one turn of the loop; false once the level is over
  void EndLevel();

  // The game key of a virtual key (0: none).
  static int32_t MapGameKey(int32_t virtualkey);

 private:
  // Tests drive the steps of a frame one at a time through it
  // (tests/runtime/RuntimeTestAccess.h).
  friend class test::RuntimeTestAccess;

  // ---- the steps of a frame
  int32_t ComposeFrame(Wipe wipe);  // 0 composed, -1 not running
  void GameWindowProc(const WindowMessage& message);
  void StepObjects();
  void FollowView();
  void CreateObjectFromCell(int64_t col, int64_t row);
  void RemoveObjects(Removal removal, int32_t id = 0);
  int32_t QueryBoundCell(int64_t col, int64_t row, int32_t options, int32_t bounds,
                         int32_t extra) const;
  void AdvanceTileSequences();
  void AdvanceLoopingAnimations();

  // ---- runtime operations
  ObjectEntry* FindObject(int32_t id);
  void SyncObjectPosition(ObjectEntry& entry);
  void BounceObject(ObjectEntry& entry, int32_t sides);
  void QueueTimedEvent(const TimedEvent& event);
  void FreeTimedEvents();
  const AnimationEntry* FindAnimation(int32_t id) const;
  const GameBitmapEntry* FindGameBitmap(int32_t id) const;

  // Raise an engine event and wait for its reply. An event that does not
  // reach the game gets the neutral reply; once the process is closing the
  // level is asked to end.
  CrossCallInfo RaiseEvent(const CrossCallInfo& event);
  // Raise an object event for the entry: current object set, position resynced
  // when the handler moved it.
  CrossCallInfo RaiseObjectEvent(ObjectEntry& entry, const CrossCallInfo& event);

  int32_t NewObjectId() const;
  void FireTimedEvents();
  void DeliverUserEvent(const TimedEvent& event);
  void FirstPassTurn(ObjectEntry& o, int32_t& counted);
  void PlayOwnAnimation(ObjectEntry& o);
  bool OutsideActivationArea(const ObjectEntry& o) const;
  void MoveObject(ObjectEntry& o);
  void CollideObjects();
  void MapPart(ObjectEntry& o);
  void RideSlopes(ObjectEntry& o);
  void SetSlope(ObjectEntry& o, int64_t col, int64_t row, int32_t value);
  void FollowFocus(const ObjectEntry& o);
  void InitRequestedObjects();
  void ScanStart();
  void ScanEdges();
  void DrawObjects(int32_t low, int32_t high);
  void DrawLayers();
  void Present(Wipe wipe);
  void OnKeyDown(int32_t virtualkey);
  void OnKeyUp(int32_t virtualkey);
  void ReleaseAll();

  RuntimeState state_;
  EventLink& link_;
  FrameDevices nodevices_;
  FrameDevices* devices_;
  // The frame loop's own values between turns.
  int64_t scancol_ = 0;
  int64_t scanrow_ = 0;
  Wipe firstwipe_ = Wipe::Plain;
  bool firstturn_ = true;
  bool inlevel_ = false;
};

}  // namespace vesk
