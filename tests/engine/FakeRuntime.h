// A recording stand-in for the runtime's direct entry points and for the
// framework's requests: every call goes into one log with its words and the
// toolbox word it got; each call hands back the toolbox word plus one, so
// the log also shows that the word is threaded from call to call.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/EngineOS.h"
#include "engine/StdGameDef.h"
#include "engine/WinApi.h"
#include "engine/runtime/EngineCalls.h"
#include "platform/LittleEndian.h"

namespace vesk::test {

// Wraps the bytes in single quotes, so the log line keeps a name's exact bounds even when it holds
// spaces.
inline std::string text(const CountedString& s) {
  return "'" + std::string(s.begin(), s.end()) + "'";
}

// Packed integers as their little-endian words.
inline std::string words(const CountedString& s) {
  // Reads whole 4-byte words only: the loop stops while fewer than four bytes are left, and the
  // remainder is counted instead of read. For example, 10 bytes give two signed words and then "
  // +2 bytes".
  std::string out = "<";
  for (size_t i = 0; i + 3 < s.size(); i += 4) {
    out += (i ? " " : "") + std::to_string(static_cast<int32_t>(ReadLe32(s, i)));
  }
  if (s.size() % 4 != 0) {
    out += " +" + std::to_string(s.size() % 4) + " bytes";
  }
  return out + ">";
}

// Always prints the code and all six parameters, zeros included, so two events differ in their
// string whenever any field differs.
inline std::string str(const CrossCallInfo& m) {
  std::string s = std::to_string(m.code);
  for (int32_t p : {m.p1, m.p2, m.p3, m.p4, m.p5, m.p6}) {
    s += " " + std::to_string(p);
  }
  return s;
}

// Each entry point logs its arguments through call() and answers the toolbox word plus one. Only
// the object records, the bitmap names and the animation count are kept between calls.
class FakeWinApi : public WinApi {
 public:
  // Holds a reference to the caller's log, so that log must outlive this object.
  explicit FakeWinApi(std::vector<std::string>& log) : log_(log) {}

  // Results to answer, by entry point, in order; defaults when none is left.
  std::map<std::string, std::deque<int32_t>> script;
  // The runtime's object records by id; an id not here is not live.
  std::map<int32_t, ObjectRecWords> objects;

  // Packs n as four little-endian bytes, with negatives in two's complement through the cast. It
  // is neither logged nor given a toolbox word.
  CountedString WinPackInt(int32_t n) override {
    CountedString s;
    AppendLe32(s, static_cast<uint32_t>(n));
    return s;
  }
  WinResult WinInitGameBitmap(int32_t id, const CountedString& name, int32_t w, int32_t h,
                              int32_t uw, int32_t uh, int32_t tb) override {
    // A name seen for the first time gets the next number (1, 2, …) by how many names are known;
    // the same name later gets its first number back. That number is the answer unless script
    // overrides it, and the id argument plays no part in it.
    auto [it, fresh] = bitmaps_.try_emplace(std::string(name.begin(), name.end()),
                                            static_cast<int32_t>(bitmaps_.size() + 1));
    (void)fresh;
    return call("WinInitGameBitmap", {std::to_string(id), text(name), n(w), n(h), n(uw), n(uh)}, tb,
                it->second);
  }
  WinResult WinClearGameBitmap(int32_t id, int32_t tb) override {
    return call("WinClearGameBitmap", {n(id)}, tb);
  }
  WinResult WinClearAllGameBitmaps(int32_t tb) override {
    return call("WinClearAllGameBitmaps", {}, tb);
  }
  WinResult WinSetTransparentColor(int32_t id, int32_t x, int32_t y, int32_t tb) override {
    return call("WinSetTransparentColor", {n(id), n(x), n(y)}, tb);
  }
  WinResult WinInitTileSequence(int32_t bid, int32_t seq, const CountedString& pairs,
                                int32_t tb) override {
    return call("WinInitTileSequence", {n(bid), n(seq), words(pairs)}, tb);
  }
  WinResult WinSetBoundMap(int32_t bw, int32_t bh, const CountedString& cells, int32_t w, int32_t h,
                           int32_t foc, int32_t mx, int32_t my, int32_t tb) override {
    return call("WinSetBoundMap", {n(bw), n(bh), words(cells), n(w), n(h), n(foc), n(mx), n(my)},
                tb);
  }
  WinResult WinSetViewPosition(int32_t x, int32_t y, int32_t tb) override {
    return call("WinSetViewPosition", {n(x), n(y)}, tb);
  }
  WinResult WinInitLayer(int32_t key, int32_t bid, const CountedString& tiles, int32_t w, int32_t h,
                         int32_t extra, int32_t tb) override {
    return call("WinInitLayer", {n(key), n(bid), words(tiles), n(w), n(h), n(extra)}, tb);
  }
  WinResult WinClearLayer(int32_t key, int32_t tb) override {
    return call("WinClearLayer", {n(key)}, tb);
  }
  WinResult WinInitSpriteAnimation(int32_t bid, const CountedString& pairs, int32_t loop,
                                   int32_t tb) override {
    // The counter goes up before call() runs, so it counts every call even when a scripted result
    // is answered in place of its value.
    return call("WinInitSpriteAnimation", {n(bid), words(pairs), n(loop)}, tb, ++animations_);
  }
  WinResult WinSetObjectFocus(int32_t l, int32_t t, int32_t r, int32_t b, int32_t sx, int32_t sy,
                              int32_t tb) override {
    return call("WinSetObjectFocus", {n(l), n(t), n(r), n(b), n(sx), n(sy)}, tb);
  }
  // Only ids already in objects are updated; any other id is answered ResultNotFound, and no
  // record is added for it.
  WinResult WinSetObjectRec(int32_t id, const ObjectRecWords& w, int32_t tb) override {
    std::vector<std::string> args{n(id)};
    for (int32_t x : w) {
      args.push_back(n(x));
    }
    const bool live = objects.count(id) != 0;
    if (live) {
      objects[id] = w;
    }
    return call("WinSetObjectRec", args, tb, live ? ResultOk : ResultNotFound);
  }
  // Whether words are filled depends only on whether the id is known, so a scripted failure for a
  // known id still hands back its real record.
  WinObjectRecResult WinGetObjectRec(int32_t id, int32_t tb) override {
    const auto it = objects.find(id);
    const WinResult r =
        call("WinGetObjectRec", {n(id)}, tb, it != objects.end() ? ResultOk : ResultNotFound);
    WinObjectRecResult out{r.result, {}, r.toolbox};
    if (it != objects.end()) {
      out.words = it->second;
    } else {
      out.words.fill(0x5a5a5a5a);  // what a careless runtime might leave behind
    }
    return out;
  }
  WinResult WinDrawGameText(int32_t x, int32_t y, const CountedString& format, int32_t value,
                            int32_t r, int32_t g, int32_t b, const CountedString& font,
                            int32_t height, int32_t bold, int32_t italic, int32_t shadow,
                            int32_t sdx, int32_t sdy, int32_t sr, int32_t sg, int32_t sb,
                            int32_t alignment, int32_t tb) override {
    return call("WinDrawGameText",
                {n(x), n(y), text(format), n(value), n(r), n(g), n(b), text(font), n(height),
                 n(bold), n(italic), n(shadow), n(sdx), n(sdy), n(sr), n(sg), n(sb), n(alignment)},
                tb);
  }
  WinResult WinPlayMusic(const CountedString& file, int32_t loop, int32_t tb) override {
    return call("WinPlayMusic", {text(file), n(loop)}, tb);
  }
  // Answers 1 rather than ResultOk when nothing is scripted.
  WinResult WinStopMusic(int32_t tb) override { return call("WinStopMusic", {}, tb, 1); }
  WinResult WinSetLevelOptions(int32_t r, int32_t g, int32_t b, int32_t esc, int32_t ks, int32_t fi,
                               int32_t fo, int32_t tb) override {
    return call("WinSetLevelOptions", {n(r), n(g), n(b), n(esc), n(ks), n(fi), n(fo)}, tb);
  }
  WinResult WinInitSoundSample(int32_t id, const CountedString& file, int32_t buffers,
                               int32_t tb) override {
    return call("WinInitSoundSample", {n(id), text(file), n(buffers)}, tb);
  }

 private:
  static std::string n(int32_t x) { return std::to_string(x); }

  // The line is the name, each argument, then "tb=" and the word received. A queued result for the
  // name is used once, in order; with none left, the caller's default applies. For example, with
  // {5} queued for WinGetObjectRec, the first call answers 5 and the next the default.
  WinResult call(const std::string& name, const std::vector<std::string>& args, int32_t tb,
                 int32_t result = ResultOk) {
    std::string line = name;
    for (const std::string& a : args) {
      line += " " + a;
    }
    log_.push_back(line + " tb=" + std::to_string(tb));
    auto it = script.find(name);
    if (it != script.end() && !it->second.empty()) {
      result = it->second.front();
      it->second.pop_front();
    }
    return WinResult{result, tb + 1};
  }

  std::vector<std::string>& log_;
  // Bitmap numbers by name; lives as long as this object.
  std::map<std::string, int32_t> bitmaps_;
  int32_t animations_ = 0;
};

// The framework's logic side, synchronous: a level request feeds the
// scripted events of the next level to the call-back and logs the replies.
class FakeRequests : public RequestLink {
 public:
  explicit FakeRequests(std::vector<std::string>& log) : log_(log) {}

  // Each requestWithCallbacks takes the front entry; once the queue is empty, a request plays a
  // level with no events.
  std::deque<std::vector<CrossCallInfo>> levels;  // the events of each 1901, in turn
  int32_t toolbox = 100;
  int32_t window = 5;

  // Only RqCreateGameWindow gets a value back (window, as ReplyOne); every other request is logged
  // and answered ReplyNone.
  CrossCallInfo request(const CrossCallInfo& rq, std::string_view label) override {
    log_.push_back("request " + str(rq) + " (" + std::string(label) + ")");
    if (rq.code == RqCreateGameWindow) {
      return CrossCallInfo{ReplyOne, window, 0, 0, 0, 0, 0};
    }
    return CrossCallInfo{ReplyNone, 0, 0, 0, 0, 0, 0};
  }
  // Feeds the events synchronously, in order, logging each with its reply, and then logs "level
  // ends", so the log shows the whole level before the request returns.
  CrossCallInfo requestWithCallbacks(const CrossCallInfo& rq, EventCallback onEvent) override {
    log_.push_back("request " + str(rq) + " with call-backs");
    std::vector<CrossCallInfo> events;
    if (!levels.empty()) {
      events = std::move(levels.front());
      levels.pop_front();
    }
    for (const CrossCallInfo& e : events) {
      const CrossCallInfo reply = onEvent(e);
      log_.push_back("event " + str(e) + " -> " + str(reply));
    }
    log_.push_back("level ends");
    return CrossCallInfo{ReplyNone, 0, 0, 0, 0, 0, 0};
  }
  int32_t getIOToolbox() override { return toolbox; }
  // Only logs the word: toolbox keeps its value, so getIOToolbox answers the same word afterwards.
  void setIOToolbox(int32_t tb) override { log_.push_back("setIOToolbox " + std::to_string(tb)); }
  void closeProcess() override { log_.push_back("closeProcess"); }

 private:
  std::vector<std::string>& log_;
};

// One log, one fake runtime, one fake framework, and the engine over them.
struct FakeWorld {
  // Declared first because win, requests and the beep call-back all write to it, and members are
  // built in declaration order.
  std::vector<std::string> log;
  FakeWinApi win{log};
  FakeRequests requests{log};
  int beeps = 0;
  // Built last, because it takes references to win and requests.
  EngineOS os{win, requests, [this](int32_t type) {
                log.push_back("beep " + std::to_string(type));
                ++beeps;
              }};
};

}  // namespace vesk::test
