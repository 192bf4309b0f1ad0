// The title music, "Vesk.mid": an original tune written as notes. 32 bars of
// 4/4 at 120 beats a minute (64 seconds) in the form A A' B A, with melody,
// a light chord comping, bass and drums on General MIDI instruments. Every
// track ends exactly at the end of bar 32, so the tune loops without a gap.
#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/generator/Assets.h"

namespace vesk::gen {

namespace {

constexpr int kTicksPerQuarter = 480;
constexpr int kEighth = kTicksPerQuarter / 2;
constexpr int kBar = 4 * kTicksPerQuarter;
constexpr int kBars = 32;
constexpr int kMicrosecondsPerQuarter = 500000;  // 120 beats a minute

// "C5", "F#4", "Bb3" -> MIDI note number (C4 = 60).
int noteNumber(const std::string& name) {
  static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.empty() || name[0] < 'A' || name[0] > 'G')
    throw std::runtime_error("bad note name " + name);
  int n = base[name[0] - 'A'];
  size_t i = 1;
  if (i < name.size() && name[i] == '#') {
    ++n;
    ++i;
  } else if (i < name.size() && name[i] == 'b') {
    --n;
    ++i;
  }
  return n + 12 * (std::stoi(name.substr(i)) + 1);
}

struct Event {
  int tick;
  int order;  // note-offs (0) before other events (1) at the same tick
  std::vector<uint8_t> bytes;
};

class TrackWriter {
 public:
  explicit TrackWriter(int channel) : ch_(channel) {}

  void program(int p) { add(0, 1, {static_cast<uint8_t>(0xC0 | ch_), static_cast<uint8_t>(p)}); }
  void controller(int c, int v) {
    add(0, 1, {static_cast<uint8_t>(0xB0 | ch_), static_cast<uint8_t>(c), static_cast<uint8_t>(v)});
  }
  void note(int tick, int length, int key, int velocity) {
    add(tick, 1,
        {static_cast<uint8_t>(0x90 | ch_), static_cast<uint8_t>(key),
         static_cast<uint8_t>(velocity)});
    add(tick + length, 0, {static_cast<uint8_t>(0x80 | ch_), static_cast<uint8_t>(key), 0});
  }
  void meta(int tick, uint8_t type, std::vector<uint8_t> data) {
    std::vector<uint8_t> b{0xFF, type, static_cast<uint8_t>(data.size())};
    b.insert(b.end(), data.begin(), data.end());
    add(tick, 1, b);
  }
  // Notes written as "E5:2 G5:2 -:4", lengths in eighths, from tick 'start';
  // gives the tick after the last note.
  int phrase(int start, const std::string& text, int velocity, int gapTicks) {
    std::istringstream in(text);
    std::string word;
    int tick = start;
    while (in >> word) {
      const auto colon = word.find(':');
      if (colon == std::string::npos) throw std::runtime_error("bad note " + word);
      const int length = std::stoi(word.substr(colon + 1)) * kEighth;
      const std::string name = word.substr(0, colon);
      if (name != "-") note(tick, length - gapTicks, noteNumber(name), velocity);
      tick += length;
    }
    return tick;
  }

  Bytes chunk(int endTick) {
    meta(endTick, 0x2F, {});
    std::stable_sort(ev_.begin(), ev_.end(), [](const Event& a, const Event& b) {
      return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    Bytes body;
    int last = 0;
    for (const auto& e : ev_) {
      putVarLen(body, static_cast<uint32_t>(e.tick - last));
      last = e.tick;
      body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    Bytes out;
    putText(out, "MTrk");
    putBE(out, static_cast<uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
  }

 private:
  static void putVarLen(Bytes& out, uint32_t v) {
    uint8_t buf[5];
    int n = 0;
    buf[n++] = static_cast<uint8_t>(v & 0x7F);
    while (v >>= 7) buf[n++] = static_cast<uint8_t>((v & 0x7F) | 0x80);
    while (n) out.push_back(buf[--n]);
  }
  void add(int tick, int order, std::vector<uint8_t> bytes) {
    ev_.push_back({tick, order, std::move(bytes)});
  }

  int ch_;
  std::vector<Event> ev_;
};

// The melody, eight bars to a line.
const char* const kMelodyA =
    "E5:2 G5:2 C6:3 B5:1  D6:2 B5:2 G5:4  A5:2 C6:2 E6:3 D6:1  C6:2 A5:2 F5:4 "
    "G5:1 A5:1 G5:2 E5:2 G5:2  D5:2 G5:2 B5:2 D6:2  C6:2 A5:2 B5:2 D6:2  C6:6 -:2";
const char* const kMelodyA2 =
    "E5:2 G5:2 C6:3 B5:1  D6:2 B5:2 G5:4  A5:2 C6:2 E6:3 D6:1  C6:2 A5:2 F5:4 "
    "E6:2 D6:1 C6:1 G5:2 E5:2  F5:2 E5:1 D5:1 G5:4  A5:2 C6:2 B5:2 G5:2  C6:4 -:2 G5:2";
const char* const kMelodyB =
    "A5:3 G5:1 F5:2 A5:2  B5:3 A5:1 G5:2 B5:2  G5:2 B5:2 E6:2 D6:2  C6:2 B5:2 A5:4 "
    "F5:2 A5:2 C6:2 A5:2  G5:2 B5:2 D6:2 B5:2  A5:2 F5:2 D5:2 F5:2  G5:2 A5:2 B5:2 D6:2";

// One chord per half bar: root name of the bass (octave 2) and the triad.
struct Chord {
  const char* bass;
  const char* triad[3];
};
constexpr Chord C{"C2", {"E4", "G4", "C5"}};
constexpr Chord G{"G2", {"D4", "G4", "B4"}};
constexpr Chord Am{"A2", {"E4", "A4", "C5"}};
constexpr Chord F{"F2", {"F4", "A4", "C5"}};
constexpr Chord Em{"E2", {"E4", "G4", "B4"}};
constexpr Chord Dm{"D2", {"D4", "F4", "A4"}};

// Two entries a bar: the chord of each half.
std::vector<Chord> harmony() {
  const std::vector<Chord> a{C, C, G, G, Am, Am, F, F, C, C, G, G, F, G, C, C};
  const std::vector<Chord> b{F, F, G, G, Em, Em, Am, Am, F, F, G, G, Dm, Dm, G, G};
  std::vector<Chord> all;
  for (const auto* part : {&a, &a, &b, &a}) all.insert(all.end(), part->begin(), part->end());
  return all;
}

}  // namespace

Bytes makeTune() {
  const int end = kBars * kBar;
  TrackWriter tempo(0);
  tempo.meta(0, 0x51, {0x07, 0xA1, 0x20});  // 500000 microseconds a quarter
  static_assert(kMicrosecondsPerQuarter == 0x07A120);
  tempo.meta(0, 0x58, {4, 2, 24, 8});  // 4/4

  TrackWriter melody(0);
  melody.program(73);  // flute
  melody.controller(7, 100);
  int t = 0;
  for (const char* line : {kMelodyA, kMelodyA2, kMelodyB, kMelodyA})
    t = melody.phrase(t, line, 96, 20);
  if (t != end) throw std::runtime_error("the melody does not fill 32 bars");

  TrackWriter chords(1);
  chords.program(4);  // electric piano
  chords.controller(7, 70);
  TrackWriter bass(2);
  bass.program(33);  // finger bass
  bass.controller(7, 100);
  const auto h = harmony();
  for (size_t half = 0; half < h.size(); ++half) {
    const int start = static_cast<int>(half) * (kBar / 2);
    const int root = noteNumber(h[half].bass);
    // bass: root then fifth, quarter notes, a little detached
    bass.note(start, kTicksPerQuarter - 40, root, 100);
    bass.note(start + kTicksPerQuarter, kTicksPerQuarter - 40, root + 7, 86);
    // comping: a short chord on the off-beat of each quarter
    for (int q = 0; q < 2; ++q)
      for (const char* n : h[half].triad)
        chords.note(start + q * kTicksPerQuarter + kEighth, kEighth - 30, noteNumber(n), 58);
  }

  TrackWriter drums(9);
  for (int bar = 0; bar < kBars; ++bar) {
    const int b = bar * kBar;
    if (bar % 8 == 0) drums.note(b, kTicksPerQuarter, 49, 80);  // crash at each section
    for (int e = 0; e < 8; ++e)
      drums.note(b + e * kEighth, kEighth / 2, 42, e % 2 ? 50 : 70);  // hi-hat
    drums.note(b, kEighth, 36, 110);                                  // kick on 1 and 3
    drums.note(b + 2 * kTicksPerQuarter, kEighth, 36, 100);
    if (bar % 4 == 3) drums.note(b + 2 * kTicksPerQuarter + kEighth, kEighth, 36, 80);
    drums.note(b + kTicksPerQuarter, kEighth, 38, 96);  // snare on 2 and 4
    drums.note(b + 3 * kTicksPerQuarter, kEighth, 38, 96);
  }

  std::vector<Bytes> tracks{tempo.chunk(end), melody.chunk(end), chords.chunk(end), bass.chunk(end),
                            drums.chunk(end)};
  Bytes out;
  putText(out, "MThd");
  putBE(out, 6, 4);
  putBE(out, 1, 2);  // format 1
  putBE(out, static_cast<uint32_t>(tracks.size()), 2);
  putBE(out, kTicksPerQuarter, 2);
  for (const auto& tr : tracks) out.insert(out.end(), tr.begin(), tr.end());
  return out;
}

}  // namespace vesk::gen
