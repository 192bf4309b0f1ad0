// Object requests, record access, level options and the integer packer.

#include "engine/runtime/Runtime.h"
#include "platform/LittleEndian.h"

namespace vesk {

// Clears the shared pack buffer and fills it with n as four little-endian bytes. For example, 258
// gives 02 01 00 00.
CountedString Runtime::WinPackInt(int32_t n) {
  state_.packbuffer.clear();
  AppendLe32(state_.packbuffer, static_cast<uint32_t>(n));
  return state_.packbuffer;
}

// The object gets the smallest free id and waits inactive as Requested until InitRequestedObjects
// raises its init event.
void Runtime::WinInitGameObject(int32_t code, int32_t subcode, int32_t x, int32_t y) {
  ObjectEntry entry;
  entry.objectid = NewObjectId();
  entry.origin = ObjectOrigin::Requested;
  entry.objtype = code;
  entry.subcode = subcode;
  entry.posx = x;
  entry.posy = y;
  entry.active = 0;
  state_.objectlist.push_back(entry);
}

WinResult Runtime::WinSetObjectRec(int32_t id, const ObjectRecWords& w, int32_t toolbox) {
  ObjectEntry* e = FindObject(id);
  if (e == nullptr) return {ResultNotFound, toolbox};
  // Each plain field is copied through its member pointer from its word.
  for (const RecordField& f : PlainRecordFields) e->*f.field = w[f.word];
  // The sprite word holds the slot in the high 16 bits and the animation id in the low 16;
  // 0x00030007 gives slot 3, animation 7. A changed word restarts the own animation.
  const int32_t sprite = w[rw::Sprite];
  if (sprite != e->lastanimation) {
    e->animpos = 0;
    e->animframesleft = 0;
    e->lastanimation = sprite;
  }
  e->spriteslot = sprite >> 16;
  e->animationid = sprite & 0xffff;
  return {ResultOk, toolbox};
}

WinObjectRecResult Runtime::WinGetObjectRec(int32_t id, int32_t toolbox) {
  WinObjectRecResult r;
  r.toolbox = toolbox;
  const ObjectEntry* e = FindObject(id);
  if (e == nullptr) {
    // An unknown id returns ResultNotFound with the words left at their defaults.
    r.result = ResultNotFound;
    return r;
  }
  for (const RecordField& f : PlainRecordFields) r.words[f.word] = e->*f.field;
  r.words[rw::Sprite] = shl32(e->spriteslot, 16) | (e->animationid & 0xffff);
  r.result = ResultOk;
  return r;
}

WinResult Runtime::WinSetLevelOptions(int32_t red, int32_t green, int32_t blue, int32_t escquit,
                                      int32_t keyscroll, int32_t fadein, int32_t fadeout,
                                      int32_t toolbox) {
  state_.escquit = escquit != 0;  // the call's Bools arrive as 1 and 0
  state_.keyscroll = keyscroll;
  state_.fillenabled = false;
  // The product is taken in 32 bits, as the level's colour words are.
  const int32_t product =
      wrap32(static_cast<int64_t>(wrap32(static_cast<int64_t>(red) * green)) * blue);
  // A negative wrapped product leaves the fill off. Otherwise the colour packs red, green and blue
  // low bytes, so 10, 20, 30 gives 0x1E140A.
  if (product >= 0) {
    state_.fillenabled = true;
    state_.fillcolour = (red & 0xff) | ((green & 0xff) << 8) | ((blue & 0xff) << 16);
  }
  state_.fadein = fadein;
  state_.fadeout = fadeout;
  return {ResultOk, toolbox};
}

}  // namespace vesk
