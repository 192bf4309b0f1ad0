#include "engine/driver/OneThreadDriver.h"

#include "engine/StdGameStart.h"
#include "platform/Report.h"

namespace vesk {

std::string describe(const GameRequest& r) {
  const auto w = [&r](size_t i) { return std::to_string(r.words[i]); };
  switch (r.kind) {
    case GameRequest::Kind::Object:
      return "object code=" + w(0) + " subcode=" + w(1) + " x=" + w(2) + " y=" + w(3);
    case GameRequest::Kind::Sound:
      return "sound id=" + w(0) + " frequency=" + w(3) + " volume=" + w(1) + " pan=" + w(2) +
             " delay=" + w(4);
    case GameRequest::Kind::UserEvent:
      return "event " + w(0) + " p1=" + w(1) + " p2=" + w(2) + " target=" + w(3) +
             " subcode=" + w(4) + " delay=" + w(5);
    case GameRequest::Kind::Focus:
      return "focus " + w(0) + " " + w(1) + " " + w(2) + " " + w(3) + " " + w(4) + " " + w(5);
  }
  return "?";
}

OneThreadDriver::OneThreadDriver(ResourceTable resources) : files_(resources), runtime_(*this) {
  backend_ = std::make_unique<PlatformBackend>(
      runtime_, PlatformDevices{files_, screen_, sound_, music_, fonts_});
  win_ = std::make_unique<LoggingWinApi>(
      runtime_, [this](int32_t l, int32_t t, int32_t r, int32_t b, int32_t sx, int32_t sy) {
        log(GameRequest::Kind::Focus, {l, t, r, b, sx, sy});
      });
  os_ = std::make_unique<EngineOS>(EngineOS{*win_, *this, MessageBeep});
}

OneThreadDriver::~OneThreadDriver() {
  closeProcess();
  // The devices go before the runtime that they read.
  backend_.reset();
}

void OneThreadDriver::press(int32_t vk) {
  screen_.post({ScreenMessage::Kind::KeyPressed, vk, false});
}
void OneThreadDriver::release(int32_t vk) {
  screen_.post({ScreenMessage::Kind::KeyReleased, vk, false});
}
void OneThreadDriver::repeat(int32_t vk) {
  screen_.post({ScreenMessage::Kind::KeyPressed, vk, true});
}
void OneThreadDriver::closeWindow() { screen_.post({ScreenMessage::Kind::Close, 0, false}); }

void OneThreadDriver::log(GameRequest::Kind kind, std::array<int32_t, 6> words) {
  requests_.push_back(GameRequest{frame_, kind, words});
  if (onRequest) onRequest(requests_.back());
}

// The requests the game makes, logged and carried out at once as the window
// thread would (those made while the game handles an event, between two
// hand-offs).
CrossCallInfo OneThreadDriver::serve(const CrossCallInfo& m) {
  switch (m.code) {
    case RqPlaySoundSample:
      // The volume travels as the attenuation below full; the log keeps what the game asked.
      log(GameRequest::Kind::Sound, {m.p1, m.p2 + 10000, m.p3, m.p4, m.p5, 0});
      break;
    case RqInitGameObject: log(GameRequest::Kind::Object, {m.p1, m.p2, m.p3, m.p4, 0, 0}); break;
    case RqCreateUserEvent:
      log(GameRequest::Kind::UserEvent, {m.p1, m.p2, m.p3, m.p4, m.p5, m.p6});
      break;
    default: break;
  }
  return runtime_.serve(m, nullptr);
}

CrossCallInfo OneThreadDriver::request(const CrossCallInfo& rq, std::string_view) {
  if (closed_) return {ReplyNone, 0, 0, 0, 0, 0, 0};
  return serve(rq);
}

CrossCallInfo OneThreadDriver::requestWithCallbacks(const CrossCallInfo& rq,
                                                    EventCallback onEvent) {
  if (closed_ || rq.code != RqPlayLevel) return request(rq, "level");
  onEvent_ = onEvent;
  runtime_.BeginLevel();
  for (;;) {
    if (stopped_) break;
    if (beforeFrame) beforeFrame(frame_);
    const bool more = runtime_.PlayFrame();
    if (afterFrame) afterFrame(frame_);
    ++frame_;
    if (!more) break;
  }
  runtime_.EndLevel();
  onEvent_.reset();
  return {ReplyNone, 0, 0, 0, 0, 0, 0};
}

void OneThreadDriver::closeProcess() {
  if (closed_) return;
  closed_ = true;
  runtime_.WinDestroyGameWindow();
}

std::optional<CrossCallInfo> OneThreadDriver::raise(const CrossCallInfo& event) {
  if (!onEvent_) {
    warning("event " + std::to_string(event.code) +
            " raised while no level is running: not passed to the game");
    return std::nullopt;
  }
  // The event's reply, or a request the game makes while it handles the
  // event: on one thread the call-back simply returns when it is done, and
  // the engine's requests reach `request` directly.
  return (*onEvent_)(event);
}

}  // namespace vesk
