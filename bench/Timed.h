// The runtime's event link and devices with the time they take told to the
// benchmark: each event's round trip, and the drawing (fill, layers, objects,
// presents and the wipes' bands). Set-up, text, sound and music pass through
// untimed.
#pragma once

#include <chrono>
#include <optional>

#include "engine/runtime/DeviceBackend.h"
#include "platform/CrossCall.h"

namespace vesk::bench {

using Clock = std::chrono::steady_clock;

// `onEvent(event, start, end)` hears of every event raised.
template <class OnEvent>
class TimedEvents final : public EventLink {
 public:
  // Keeps only a reference to `inner`, so the wrapped link must outlive this object; the callback
  // is held by value.
  TimedEvents(EventLink& inner, OnEvent onEvent) : inner_(inner), onEvent_(onEvent) {}
  // The span runs from just before the inner raise to just after it returns. It therefore covers
  // the whole round trip, including the answering side's work. The callback is called after the
  // second clock reading, so its own cost stays outside the span it reports. The reply is handed
  // back as the inner link gave it.
  std::optional<CrossCallInfo> raise(const CrossCallInfo& e) override {
    const Clock::time_point t0 = Clock::now();
    const std::optional<CrossCallInfo> reply = inner_.raise(e);
    onEvent_(e, t0, Clock::now());
    return reply;
  }
  // Passed straight through and not timed, since it is not an event.
  bool closing() const override { return inner_.closing(); }

 private:
  EventLink& inner_;
  OnEvent onEvent_;
};

// `onDrawing(time)` hears of every drawing operation's time.
template <class OnDrawing>
class TimedDevices final : public FrameDevices {
 public:
  // Wraps a `DeviceBackend` by reference while presenting itself as `FrameDevices`, so whoever
  // attaches it draws through the timing here.
  TimedDevices(DeviceBackend& inner, OnDrawing onDrawing) : inner_(inner), onDrawing_(onDrawing) {}
  std::optional<int32_t> CreateGameWindow(const GameWindowSettings& w) override {
    return inner_.CreateGameWindow(w);
  }
  std::optional<WindowMessage> TakeMessage() override { return inner_.TakeMessage(); }
  void FillGameArea(int32_t c) override {
    timed([&] { inner_.FillGameArea(c); });
  }
  void DrawLayer(const LayerEntry& l, int32_t x, int32_t y) override {
    timed([&] { inner_.DrawLayer(l, x, y); });
  }
  void DrawObject(const ObjectEntry& o, int32_t x, int32_t y) override {
    timed([&] { inner_.DrawObject(o, x, y); });
  }
  void DrawText(const TextItem& t) override { inner_.DrawText(t); }
  void FlipDisplay() override {
    timed([&] { inner_.FlipDisplay(); });
  }
  void PresentRect(const GameRect& r) override {
    timed([&] { inner_.PresentRect(r); });
  }
  void FillRectBlack(bool f, const GameRect& r) override {
    timed([&] { inner_.FillRectBlack(f, r); });
  }
  void ClearFrontSurface() override {
    timed([&] { inner_.ClearFrontSurface(); });
  }
  std::shared_ptr<GamePicture> LoadPicture(const std::string& n, int32_t w, int32_t h) override {
    return inner_.LoadPicture(n, w, h);
  }
  bool SoundEnabled() const override { return inner_.SoundEnabled(); }
  std::shared_ptr<SoundBufferSet> CreateSoundBuffers(const std::string& n, int32_t c) override {
    return inner_.CreateSoundBuffers(n, c);
  }
  void PlaySample(int32_t id, int32_t v, int32_t p, int32_t f) override {
    inner_.PlaySample(id, v, p, f);
  }
  bool PlayMusic(const std::string& n, bool loop) override { return inner_.PlayMusic(n, loop); }
  bool StopMusic() override { return inner_.StopMusic(); }
  void ReplayMusic() override { inner_.ReplayMusic(); }
  void ReleaseDevices() override { inner_.ReleaseDevices(); }

 private:
  // Reports one duration per wrapped operation, measured around `f` alone. The callback runs after
  // the second clock reading and is not counted in it.
  template <class F>
  void timed(F f) {
    const Clock::time_point t0 = Clock::now();
    f();
    onDrawing_(Clock::now() - t0);
  }
  DeviceBackend& inner_;
  OnDrawing onDrawing_;
};

}  // namespace vesk::bench
