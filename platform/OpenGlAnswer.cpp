/*
 * Turns what the OpenGL check found into line-by-line text, reads that text back, and judges it.
 * WriteOpenGlAnswer frames each record between a "way" line and an "end" line, and the whole
 * answer between a first line and a last line. ReadOpenGlAnswer refuses the whole text if any line
 * is unknown or any record lacks its way or state. JudgeOpenGl first turns how the child process
 * ended into a verdict, then reads its answer and picks the record for the way SDL took.
 * OpenGlRendererProbe gives its two closures one shared verdict, computed at most once.
 */
#include "platform/OpenGlAnswer.h"

#include <array>
#include <cstring>
#include <memory>
#include <utility>

namespace vesk {
namespace {

// The reader demands the first and the last line, so an answer that was cut off, or other output
// from the process, is not taken for a finished answer.
constexpr std::string_view kFirstLine = "vesk-opengl-check";
constexpr std::string_view kRecordEnd = "end";
constexpr std::string_view kLastLine = "done";

// Writing and reading look names up in the same tables, so a written name always reads back as the
// same value.
constexpr std::array<std::pair<OpenGlWay, std::string_view>, 3> kWays = {{
    {OpenGlWay::Glx, "glx"},
    {OpenGlWay::EglOnX11, "egl-x11"},
    {OpenGlWay::EglOnWayland, "egl-wayland"},
}};

constexpr std::array<std::pair<OpenGlFound::State, std::string_view>, 5> kStates = {{
    {OpenGlFound::State::Missing, "missing"},
    {OpenGlFound::State::Unreached, "unreached"},
    {OpenGlFound::State::Refused, "refused"},
    {OpenGlFound::State::Indirect, "indirect"},
    {OpenGlFound::State::Direct, "direct"},
}};

// A linear search of a few entries; an empty view when the value is not in the table.
template <class Value, size_t N>
std::string_view NameIn(const std::array<std::pair<Value, std::string_view>, N>& names, Value v) {
  for (const auto& [value, name] : names)
    if (value == v) return name;
  return {};
}

template <class Value, size_t N>
std::optional<Value> ValueIn(const std::array<std::pair<Value, std::string_view>, N>& names,
                             std::string_view name) {
  for (const auto& [value, n] : names)
    if (n == name) return value;
  return std::nullopt;
}

// A value kept to its one line.
std::string OneLine(std::string_view text) {
  // A newline left in a value would start a new line, which the reader would refuse as an unknown
  // field, and with it the whole answer.
  std::string line(text);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return line;
}

// One field of a record ("key value"); false where the line is none the record has.
bool ReadField(std::string_view key, std::string_view value, OpenGlFound& found, bool& hasWay,
               bool& hasState) {
  if (key == "way") {
    const std::optional<OpenGlWay> way = ValueIn(kWays, value);
    if (way) found.way = *way;
    // A "way" line whose value names no way clears hasWay and returns false, so the whole answer
    // is refused. A second "way" line in one record overwrites the first.
    hasWay = way.has_value();
    return hasWay;
  }
  if (key == "state") {
    const std::optional<OpenGlFound::State> state = ValueIn(kStates, value);
    if (state) found.state = *state;
    hasState = state.has_value();
    return hasState;
  }
  // Any value other than "0" or "1" falls through to the final false and refuses the answer.
  if (key == "accelerated" && (value == "0" || value == "1")) {
    found.driver.accelerated = value == "1";
    return true;
  }
  if (key == "renderer") {
    found.driver.renderer = std::string(value);
    return true;
  }
  if (key == "detail") {
    found.detail = std::string(value);
    return true;
  }
  return false;
}

// No reason that OpenGL cannot run, but it is passed over, carrying this reason.
OpenGlVerdict Unsure(std::string why) { return {"", PassOver{std::move(why), true}}; }

// Why the check gave no answer to read, from how its process ended; empty
// when it answered.
std::string WhyNoAnswer(const ChildEnd& end) {
  switch (end.how) {
    case ChildEnd::How::Answered: return {};
    case ChildEnd::How::NotStarted:
      // code holds the errno value from the failed start, so strerror names it.
      return "the OpenGL check could not be started (" + std::string(std::strerror(end.code)) + ")";
    case ChildEnd::How::TimedOut: return "the OpenGL check gave no answer in time";
    case ChildEnd::How::TooLong: return "the OpenGL check's answer could not be read";
    case ChildEnd::How::Signalled: {
      // strsignal may return null, so the signal's name is added only when there is one.
      const char* name = strsignal(end.code);
      return "the OpenGL check ended on signal " + std::to_string(end.code) +
             (name != nullptr ? " (" + std::string(name) + ")" : std::string());
    }
    case ChildEnd::How::Exited:
      return "the OpenGL check ended with status " + std::to_string(end.code) +
             ", without an answer";
  }
  // Reached only when how holds a value outside the cases above.
  return "the OpenGL check gave no answer";
}

}  // namespace

std::string_view NameOf(OpenGlWay way) { return NameIn(kWays, way); }

std::optional<OpenGlWay> WayNamed(std::string_view name) { return ValueIn(kWays, name); }

std::string WriteOpenGlAnswer(const std::vector<OpenGlFound>& found) {
  std::string text = std::string(kFirstLine) + "\n";
  for (const OpenGlFound& f : found) {
    text += "way " + std::string(NameOf(f.way)) + "\n";
    text += "state " + std::string(NameIn(kStates, f.state)) + "\n";
    if (f.driver.accelerated)
      text += std::string("accelerated ") + (*f.driver.accelerated ? "1\n" : "0\n");
    if (f.driver.renderer) text += "renderer " + OneLine(*f.driver.renderer) + "\n";
    if (!f.detail.empty()) text += "detail " + OneLine(f.detail) + "\n";
    text += std::string(kRecordEnd) + "\n";
  }
  return text + std::string(kLastLine) + "\n";
}

std::optional<std::vector<OpenGlFound>> ReadOpenGlAnswer(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // Every line must end in '\n'. For "a\nb\n" the lines are "a" and "b", with no empty line
    // after them.
    if (end == std::string_view::npos) return std::nullopt;  // cut off
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  if (lines.size() < 2 || lines.front() != kFirstLine || lines.back() != kLastLine)
    return std::nullopt;
  std::vector<OpenGlFound> found;
  OpenGlFound record;
  bool hasWay = false;
  bool hasState = false;
  // Only the lines between the first and the last are fields or record ends.
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line == kRecordEnd) {
      if (!hasWay || !hasState) return std::nullopt;
      // std::exchange moves the finished record out and resets it, so no field carries over into
      // the next record.
      found.push_back(std::exchange(record, {}));
      hasWay = hasState = false;
      continue;
    }
    const size_t space = line.find(' ');
    if (space == std::string_view::npos ||
        !ReadField(line.substr(0, space), line.substr(space + 1), record, hasWay, hasState))
      return std::nullopt;
  }
  // Refuses a way or state read after the last "end".
  if (hasWay || hasState) return std::nullopt;  // a record without its end
  return found;
}

OpenGlVerdict JudgeOpenGl(const ChildEnd& end, std::optional<OpenGlWay> way) {
  // How the process ended is judged before its bytes, so a crash or timeout never has its partial
  // output read.
  if (const std::string why = WhyNoAnswer(end); !why.empty()) return Unsure(why);
  const std::optional<std::vector<OpenGlFound>> answer = ReadOpenGlAnswer(end.bytes);
  if (!answer) return Unsure("the OpenGL check's answer could not be read");
  if (!way) return Unsure("the OpenGL check does not ask through this video driver");
  const OpenGlFound* found = nullptr;
  // The loop does not stop at a match, so the last record for the way wins.
  for (const OpenGlFound& f : *answer)
    if (f.way == *way) found = &f;
  if (found == nullptr)
    return Unsure("the OpenGL check did not ask through " + std::string(NameOf(*way)));
  switch (found->state) {
    case OpenGlFound::State::Missing:
      // Missing is the only state that says OpenGL cannot run; its detail serves as the reason
      // when there is one.
      return {found->detail.empty() ? "no OpenGL here" : found->detail, std::nullopt};
    case OpenGlFound::State::Unreached:
      // The game's own connection stands (a server full of clients takes no
      // more): OpenGL may well run, but nothing is known of it.
      return Unsure("OpenGL could not be asked about here (" + found->detail + ")");
    case OpenGlFound::State::Refused:
      return Unsure("OpenGL cannot be made here (" + found->detail + ")");
    case OpenGlFound::State::Indirect:
      return Unsure("OpenGL here is indirect, drawn by the X server");
    case OpenGlFound::State::Direct: break;
  }
  // Direct and not drawn on the processor: no reason against OpenGL and nothing to pass over.
  if (!DrawsOnProcessor(found->driver)) return {};
  return {"", PassOver{"OpenGL draws on the processor here: " +
                           found->driver.renderer.value_or("not accelerated"),
                       false}};
}

RendererProbe OpenGlRendererProbe(std::function<OpenGlVerdict()> verdict,
                                  std::function<std::string(std::string_view)> sdlCheck) {
  // The cache is shared between both closures, so whichever asks first runs verdict() and the
  // other reuses that result.
  auto known = std::make_shared<std::optional<OpenGlVerdict>>();
  auto get = [known, verdict = std::move(verdict)]() -> const OpenGlVerdict& {
    if (!*known) *known = verdict();
    return **known;
  };
  return {[get, sdlCheck = std::move(sdlCheck)](std::string_view renderer) {
            // A non-empty cannotRun from the check stands in place of sdlCheck, so SDL's own check
            // (which loads OpenGL) runs only when the check leaves it open.
            if (GlContextOf(renderer) && !get().cannotRun.empty()) return get().cannotRun;
            return sdlCheck(renderer);
          },
          [get](std::string_view renderer) -> std::optional<PassOver> {
            if (!GlContextOf(renderer)) return std::nullopt;
            return get().passOver;
          }};
}

}  // namespace vesk
