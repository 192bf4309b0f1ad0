// The frame loop of a level: starting scan, one turn per frame (one window
// message, view, edge scans, composition, quit question), and the end.
#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "platform/Report.h"

namespace vesk {

void Runtime::WinPlayLevel() {
  // inlevel_ is set by BeginLevel and cleared by EndLevel, so a second play request while one runs
  // does nothing.
  if (inlevel_) {
    warning("WinPlayLevel: a level is already running; request ignored");
    return;
  }
  BeginLevel();
  while (PlayFrame()) {
  }
  EndLevel();
}

void Runtime::BeginLevel() {
  RuntimeState& s = state_;
  s.framecounter = 0;
  FollowView();
  ScanStart();
  WinInitGameObject(0, 0, -1, -1);  // the level-start object
  firstwipe_ = s.fadein != 0 ? Wipe::Opening : Wipe::Plain;
  firstturn_ = true;
  inlevel_ = true;
  s.running = true;
}

bool Runtime::PlayFrame() {
  if (!inlevel_) return false;
  RuntimeState& s = state_;
  if (const auto message = devices_->TakeMessage()) GameWindowProc(*message);
  // Auto-scroll moves the view target only when no object has the focus; the sums saturate at the
  // 32-bit limits.
  if (s.focusobject == 0) {
    s.viewtargetx = satAdd(s.viewtargetx, s.autoscrolldx);
    s.viewtargety = satAdd(s.viewtargety, s.autoscrolldy);
  }
  FollowView();
  ScanEdges();
  ComposeFrame(firstturn_ ? firstwipe_ : Wipe::Plain);
  firstturn_ = false;
  s.framecounter = satAdd(s.framecounter, 1);
  // A non-zero first word in the answer to the quit question ends the level; otherwise the loop
  // goes on while running stays set.
  const CrossCallInfo reply = RaiseEvent({EvQuitLevel, 0, 0, 0, 0, 0, 0});
  if (reply.p1 != 0) {
    s.running = false;
    return false;
  }
  return s.running;
}

void Runtime::EndLevel() {
  if (!inlevel_) return;
  RuntimeState& s = state_;
  // With a fade-out one more frame is composed, and Present plays the closing wipe over it.
  if (s.fadeout != 0) ComposeFrame(Wipe::Closing);
  s.running = false;
  FreeTimedEvents();
  RemoveObjects(Removal::All);
  s.focusobject = 0;
  inlevel_ = false;
}

namespace {

// The cells of [first, last] that lie inside [0, size): cells beyond the map
// place no objects, so scans skip them (in the same order).
struct Span {
  int64_t first, last;
};
// Example: first -3, last 20, size 16 gives 0 to 15; when first ends above last, the scan loops
// run zero times.
Span InsideMap(int64_t first, int64_t last, int32_t size) {
  return {std::max<int64_t>(first, 0), std::min<int64_t>(last, int64_t{size} - 1)};
}

}  // namespace

void Runtime::ScanStart() {
  const RuntimeState& s = state_;
  // Example: viewx 100, bw 32, gamewidth 320 and marginx 2 give c0 3 and cols 10, so columns 0 to
  // 16 are scanned.
  const int64_t c0 = s.viewx / s.bw(), r0 = s.viewy / s.bh();
  const int64_t cols = s.gamewidth / s.bw(), rows = s.gameheight / s.bh();
  const Span cs = InsideMap(c0 - 1 - s.marginx, c0 + cols + s.marginx + 1, s.mapwidth);
  const Span rs = InsideMap(r0 - 1 - s.marginy, r0 + rows + s.marginy + 1, s.mapheight);
  for (int64_t c = cs.first; c <= cs.last; ++c) {
    for (int64_t r = rs.first; r <= rs.last; ++r) CreateObjectFromCell(c, r);
  }
  scancol_ = c0;
  scanrow_ = r0;
}

void Runtime::ScanEdges() {
  const RuntimeState& s = state_;
  const int64_t c = s.viewx / s.bw(), r = s.viewy / s.bh();
  const int64_t cols = s.gamewidth / s.bw(), rows = s.gameheight / s.bh();
  if (r != scanrow_) {
    // Only the row entering on the side the view moved toward is scanned, across the same widened
    // column range as the start scan.
    const int64_t row = r < scanrow_ ? r - s.marginy : r + rows + s.marginy + 1;
    const Span cs = InsideMap(c - 1 - s.marginx, c + cols + s.marginx + 1, s.mapwidth);
    for (int64_t col = cs.first; col <= cs.last; ++col) CreateObjectFromCell(col, row);
  }
  if (c != scancol_) {
    const int64_t col = c < scancol_ ? c - s.marginx : c + cols + s.marginx + 1;
    const Span rs = InsideMap(r - 1 - s.marginy, r + rows + s.marginy + 1, s.mapheight);
    for (int64_t row = rs.first; row <= rs.last; ++row) CreateObjectFromCell(col, row);
  }
  scancol_ = c;
  scanrow_ = r;
}

int32_t Runtime::ComposeFrame(Wipe wipe) {
  RuntimeState& s = state_;
  int32_t composed = -1;
  if (s.running) {
    AdvanceTileSequences();
    AdvanceLoopingAnimations();
    StepObjects();
    // The game area is filled on the first two frames regardless of fillenabled.
    if (s.framecounter < 2 || s.fillenabled) devices_->FillGameArea(s.fillcolour);
    DrawObjects(Int32Min, 0);
    DrawLayers();
    // With two layers and objects only on layers 5 and 7, these passes draw 5, then 7.
    while (s.nextlayer < Int32Max) {
      const int32_t layer = s.nextlayer;
      s.nextlayer = Int32Max;
      DrawObjects(layer, layer);
    }
    DrawObjects(LayerInFront, LayerInFront);
    // Text items are raised last, so the logic side's lines lie over every layer.
    RaiseEvent({EvTextItems, 0, 0, 0, 0, 0, 0});
    composed = 0;
  }
  Present(wipe);
  return composed;
}

// Each layer in the order of addition, numbered from 1, then the objects on
// that layer number. A layer whose bitmap is gone draws nothing and is not
// asked for its position.
void Runtime::DrawLayers() {
  RuntimeState& s = state_;
  s.nextlayer = Int32Max;
  for (size_t i = 0; i < s.devices.layers.size(); ++i) {
    const int32_t key = s.devices.layers[i].key;
    if (FindGameBitmap(s.devices.layers[i].bitmap) != nullptr) {
      const CrossCallInfo at =
          RaiseEvent({EvLayerMovement, key, s.viewx, s.viewy, s.framecounter, 0, 0});
      // The layer list is checked again because the logic side's answer to the movement event may
      // have removed layers.
      if (i < s.devices.layers.size()) devices_->DrawLayer(s.devices.layers[i], at.p1, at.p2);
    }
    s.nextlayer = Int32Max;
    const int32_t number = static_cast<int32_t>(std::min<size_t>(i + 1, Int32Max));
    DrawObjects(number, number);
  }
}

// The active objects whose layer lies in [low, high], in list order; the
// smallest layer above the range is left in `nextlayer`.
void Runtime::DrawObjects(int32_t low, int32_t high) {
  RuntimeState& s = state_;
  for (const ObjectEntry& o : s.objectlist) {
    if (o.active == 0) continue;
    // Blinking objects are skipped on odd frame counts.
    if ((o.displayoptions & DispBlink) != 0 && (s.framecounter & 1) != 0) continue;
    if (o.layer > high) {
      s.nextlayer = std::min(s.nextlayer, o.layer);
      continue;
    }
    if (o.layer < low) continue;
    devices_->DrawObject(o, s.viewx, s.viewy);
  }
}

void Runtime::Present(Wipe wipe) {
  const int32_t w = state_.gamewidth, h = state_.gameheight;
  // bands blacks four border strips t pixels thick (top, left, right and bottom) on the front or
  // the back buffer.
  const auto bands = [&](bool front, int32_t t) {
    devices_->FillRectBlack(front, {0, 0, w, t});
    devices_->FillRectBlack(front, {0, 0, t, h});
    devices_->FillRectBlack(front, {satSub(w, t), 0, w, h});
    devices_->FillRectBlack(front, {0, satSub(h, t), w, h});
  };
  if (wipe == Wipe::Closing) {
    // Closing: the back buffer's border grows by a pixel each step and the whole area is shown
    // each time; h 6 gives steps 0 and 1. Areas under 4 pixels high skip the steps.
    if (h / 2 > 1) {
      for (int32_t i = 0; i <= h / 2 - 2; ++i) {
        bands(false, i);
        devices_->PresentRect({0, 0, w, h});
      }
    }
    devices_->ClearFrontSurface();
  } else if (wipe == Wipe::Opening) {
    devices_->ClearFrontSurface();
    // Opening: black borders on the front shrink from h/2-1 to 1 while the inner rectangle of the
    // composed back buffer is shown, so h 480 takes 239 steps.
    if (h / 2 > 1) {
      for (int32_t n = h / 2 - 1; n >= 1; --n) {
        bands(true, n);
        devices_->PresentRect({n, n, satSub(w, n), satSub(h, n)});
      }
    }
  } else if (state_.fullscreen != 0) {
    devices_->FlipDisplay();
  } else {
    devices_->PresentRect({0, 0, w, h});
  }
}

}  // namespace vesk
