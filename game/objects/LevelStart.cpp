// The object that starts every play level: the engine creates it first; it
// sets the exit code that a level left without the main character's help
// leaves behind, puts up the status line and the three clouds, and goes.
#include <array>

#include "game/Accessors.h"
#include "game/ObjectKit.h"
#include "game/objects/Objects.h"

namespace vesk::game {
namespace {
namespace levelstart {

constexpr Size LevelStartBox{1, 1};

// The status line: hearts 1 to 3, then the icons, at their screen points.
struct StatusColumn {
  int32_t subcode = 0;
  int32_t x = 0;
};
constexpr int32_t StatusLineY = 7;
constexpr std::array<StatusColumn, 9> statuscolumns{
    {{1, 181}, {2, 193}, {3, 205}, {10, 46}, {11, 257}, {12, 85}, {10, 94}, {13, 133}, {10, 142}}};
constexpr std::array<int32_t, 3> CloudSubcodes{1, 2, 3};

ObjState<Void> newinit(int32_t subcode, Point2 pos, int32_t time, G g) {
  g = setgstexitcode(ExitQuit, std::move(g));
  for (const StatusColumn& c : statuscolumns)
    g = createObject(StatusCode, c.subcode, {c.x, StatusLineY}, std::move(g));
  // Each cloud places itself by its subcode.
  for (int32_t cloud : CloudSubcodes) g = createObject(CloudCode, cloud, pos, std::move(g));
  ObjState<Void> st = newObjectState(LevelStartBox, Void{}, subcode, pos, time, std::move(g));
  st.objrec.active = false;
  return st;
}

}  // namespace levelstart
}  // namespace

const VeskObject& LevelStartObject() {
  static const VeskObject o = [] {
    TypedObject<Void> start = newObjectType(LevelStartCode, levelstart::LevelStartBox, Void{});
    start.initobject = levelstart::newinit;
    return eraseGameObject(std::move(start));
  }();
  return o;
}

}  // namespace vesk::game
