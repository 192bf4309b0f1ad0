// A whole game on one thread, for tests, replays and tools: the real engine
// and runtime with headless devices (a screen that keeps the last picture, a
// silent sound card and music player, real fonts) and the game's pictures,
// sounds and music from a resource table. It stands in for the two-thread
// framework: the engine's requests are served at once by the runtime, the
// runtime's events go straight to the engine's call-back, and a level runs
// frame by frame so that keys can be pressed and the game looked at between
// frames. Nothing depends on the wall clock, so the same game and keys give
// the same frames.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineOS.h"
#include "engine/driver/LoggingWinApi.h"
#include "engine/runtime/PlatformBackend.h"
#include "engine/runtime/Runtime.h"
#include "platform/GameFiles.h"
#include "platform/Headless.h"
#include "platform/Keys.h"
#include "platform/SdlFonts.h"

namespace vesk {

// One request the game made, in the frame it was made in (frames counted
// from 0 across all levels).
struct GameRequest {
  enum class Kind { Object, Sound, UserEvent, Focus };
  int64_t frame = 0;
  Kind kind = Kind::Object;
  // Object: code, subcode, x, y. Sound: id, volume out of 10000, pan,
  // frequency, delay. UserEvent: event, p1, p2, target, subcode, delay.
  // Focus: border left, top, right, bottom, scroll speed x, y.
  std::array<int32_t, 6> words{};
  friend bool operator==(const GameRequest&, const GameRequest&) = default;
};

// "sound id=1 frequency=0 volume=8888 pan=0 delay=0" and the like.
std::string describe(const GameRequest& request);

// The virtual key of Enter (the window's Return key), as key scripts name it;
// the other keys' numbers are the window's own (platform/Keys.h).
inline constexpr int32_t VkEnter = VkReturn;

class OneThreadDriver final : public RequestLink, public EventLink {
 public:
  explicit OneThreadDriver(ResourceTable resources);
  ~OneThreadDriver() override;
  OneThreadDriver(const OneThreadDriver&) = delete;
  OneThreadDriver& operator=(const OneThreadDriver&) = delete;

  // The engine's reach into this runtime and this stand-in framework.
  const EngineOS& os() const { return *os_; }
  Runtime& runtime() { return runtime_; }

  // Called before each frame with its number (keys pressed here are taken
  // by that frame, one message a frame), and after it.
  std::function<void(int64_t frame)> beforeFrame;
  std::function<void(int64_t frame)> afterFrame;

  // Messages for the game window, taken one a frame in the order given.
  void press(int32_t virtualkey);
  void release(int32_t virtualkey);
  // A repeat of a held key, as the keyboard's own repeat sends it.
  void repeat(int32_t virtualkey);
  void closeWindow();

  // Ends the running level after the frame being played; no level follows
  // once the game asks for the next (see `stopped`).
  void stop() { stopped_ = true; }
  bool stopped() const { return stopped_; }

  // The frame being played, or the number of frames played once none is.
  int64_t frame() const { return frame_; }
  // The last picture presented: the whole 320 x 240 display.
  const Surface16& picture() const { return screen_.shown(); }
  // Every request the game made, in order.
  const std::vector<GameRequest>& requests() const { return requests_; }
  void clearRequests() { requests_.clear(); }
  // Called for each request as it is made.
  std::function<void(const GameRequest&)> onRequest;

  // ---- RequestLink (the engine's side)
  CrossCallInfo request(const CrossCallInfo& rq, std::string_view label) override;
  CrossCallInfo requestWithCallbacks(const CrossCallInfo& rq, EventCallback onEvent) override;
  int32_t getIOToolbox() override { return toolbox_; }
  void setIOToolbox(int32_t toolbox) override { toolbox_ = toolbox; }
  void closeProcess() override;

  // ---- EventLink (the runtime's side)
  std::optional<CrossCallInfo> raise(const CrossCallInfo& event) override;
  bool closing() const override { return closed_; }

 private:
  void log(GameRequest::Kind kind, std::array<int32_t, 6> words);
  CrossCallInfo serve(const CrossCallInfo& rq);

  HeadlessScreen screen_;
  SilentSound sound_;
  SilentMusic music_;
  SdlFonts fonts_;
  GameFiles files_;
  Runtime runtime_;
  std::unique_ptr<PlatformBackend> backend_;
  std::unique_ptr<LoggingWinApi> win_;
  std::unique_ptr<EngineOS> os_;
  std::optional<EventCallback> onEvent_;
  std::vector<GameRequest> requests_;
  int32_t toolbox_ = 0;
  int64_t frame_ = 0;
  bool stopped_ = false;
  bool closed_ = false;
};

}  // namespace vesk
