/*
 * Reads speech styles from Lua tables and works out what a line needs from them: its outline tag,
 * its bubble and its alignment bits. A style begins as the plain record or as one of the three
 * owner styles at the end, and ReadTable lays the given keys over it, so successive tables add up.
 * ReadTable only stores anchor and halign; the flags follow them when ApplyAnchorToFlags is
 * called.
 */
#include "runtime/speech/speech_style.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "framework/lua_obj.h"
#include "platform/render/text_layout.h"
#include "platform/render/text_sprite.h"
#include "runtime/actor/actor_bindings.h"

namespace {

// The text layout's alignment bits, as the box flags hold them.
constexpr int kHAlignMask = engine::kTextAlignCenter | engine::kTextAlignRight;
constexpr int kVAlignMask = engine::kTextVAlignCenter | engine::kTextVAlignBottom;

// The measuring sprite's layer; it is never drawn.
constexpr int kMeasureLayer = 1;

// Places and sizes of a line stay within this many pixels of the actor, so that no sum of
// them (the box's width, the box moved onto the screen) leaves the range of int.
constexpr int kMaxCoord = 1 << 20;

zuVec2 ToVec(engine::TVec2 v) { return zuVec2(v.x, v.y); }
// A script value of 5000000 becomes 1048576, so left plus width reaches 2097152 at most.
int Coord(int v) { return std::clamp(v, -kMaxCoord, kMaxCoord); }
engine::TIntRect CoordRect(const engine::TIntRect& r) {
  return {Coord(r.left), Coord(r.top), Coord(r.right), Coord(r.bottom)};
}

// Each key is optional, so a script can swap the image and keep the text area and tail of the
// slot.
void ReadSlot(zuLuaTable& table, tBubbleSlot& slot) {
  if (table.HasField("bubble_file")) slot.file = table.GetString("bubble_file");
  if (table.HasField("bubble_mouth")) slot.mouth = ToVec(table.GetPointField("bubble_mouth"));
  if (table.HasField("bubble_box")) slot.box = CoordRect(table.GetRectField("bubble_box"));
}

}  // namespace

tSpeechSpec::tSpeechSpec() {
  // The order matters, since ChooseBubble takes the first slot that fits: this text area is 195 by
  // 72, the next one 265 by 88.
  bubbles[0] = tBubbleSlot{"quest/shared/bubble_a_small", {80, 47, 275, 119}, zuVec2(170, 168)};
  bubbles[1] = tBubbleSlot{"quest/shared/bubble_a", {35, 27, 300, 115}, zuVec2(170, 180)};
}

void tSpeechSpec::ReadTable(zuLuaTable& t) {
  // Position and size: "x" alone moves the box and keeps its size.
  const int w = t.HasField("w") ? Coord(t.GetInt("w")) : box.Width();
  const int h = t.HasField("h") ? Coord(t.GetInt("h")) : box.Height();
  if (t.HasField("x")) box.left = Coord(t.GetInt("x"));
  if (t.HasField("y")) box.top = Coord(t.GetInt("y"));
  // Width and height were taken before the left and top edges moved. With the box {-200, -200,
  // 200, -40}, a lone x of 0 keeps the width 400 and gives {0, -200, 400, -40}.
  box.right = box.left + w;
  box.bottom = box.top + h;
  // Read last, so a whole "box" wins over x, y, w and h in the same table.
  if (t.HasField("box")) box = CoordRect(t.GetRectField("box"));

  if (t.HasField("mouth_in_actor")) mouth_in_actor = ToVec(t.GetPointField("mouth_in_actor"));
  if (t.HasField("clamp")) clamp = t.GetInt("clamp");
  if (t.HasField("flags")) flags = t.GetInt("flags");
  if (t.HasField("font")) font = t.GetString("font");
  if (t.HasField("lineheight")) lineheight = Coord(t.GetInt("lineheight"));
  if (t.HasField("linepadding")) linepadding = Coord(t.GetInt("linepadding"));
  if (t.HasField("fixed")) fixed = t.GetInt("fixed") != 0;
  if (t.HasField("subtitle")) subtitle = t.GetInt("subtitle") != 0;
  if (t.HasField("bubble")) {
    t.PushField("bubble");
    bubble = ReadBubbleValue(t.GetLua().GetState());
  }

  // The keys are "bubble_0" and "bubble_1", each a table of its own. A slot without one keeps its
  // values.
  for (int i = 0; i < kSlotCount; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "bubble_%d", i);
    if (std::unique_ptr<zuLuaTable> slot = t.GetTable(key)) ReadSlot(*slot, bubbles[i]);
  }

  if (t.HasField("anchor")) anchor = t.GetInt("anchor");
  if (t.HasField("halign")) halign = t.GetInt("halign");
  if (t.HasField("outline_color")) outline_color = t.GetColorField("outline_color");
  if (t.HasField("outline_size")) outline_size = Coord(t.GetInt("outline_size"));
  if (t.HasField("color")) color = t.GetColorField("color");
  if (t.HasField("angle")) angle = t.GetNumber("angle");
}

std::string tSpeechSpec::GetOutlineTag(const engine::TFloatColor* c) const {
  // ReadTable lets a negative size through, so this tests for more than just zero.
  if (outline_size <= 0) return {};
  const engine::TPackedColor packed = engine::PackColor(c ? *c : outline_color);
  char buf[64];
  // Only the colour can come from the caller; the size is the record's own. The top byte of the
  // packed colour is not written, so a black outline reads 000000.
  std::snprintf(buf, sizeof buf, "<outline color=\"%02x%02x%02x\" size=%d\\>", (packed >> 16) & 255u,
                (packed >> 8) & 255u, packed & 255u, outline_size);
  return buf;
}

int tSpeechSpec::ChooseBubble(const std::string& text) const {
  for (int i = 0; i < kSlotCount; ++i) {
    const tBubbleSlot& slot = bubbles[i];
    if (slot.file.empty()) continue;
    const int w = slot.box.Width(), h = slot.box.Height();
    // Each slot gets its own measuring sprite, sized to its text area, because the same text can
    // break into different lines in a wider bubble.
    std::shared_ptr<engine::TTextSprite> measure =
        engine::TTextSprite::Create(w, h, flags, font, lineheight, color, kMeasureLayer);
    measure->SetLinePadding(linepadding);
    measure->SetText(text);
    engine::TDrawParams at;
    at.SetPosition(0, 0);
    const engine::TIntRect bounds = measure->GetTextBounds(at);
    if (bounds.Width() <= w && bounds.Height() <= h) return i;
  }
  // Also reached when no slot names a file, so the result is a valid index but not a promise that
  // there is an image.
  return 0;
}

// Each group is cleared before its new bit is set, as centre and bottom, or centre and right,
// could otherwise both stay on. Value 0 leaves the group clear, and a value outside 0 to 2 leaves
// the flags as they were.
void tSpeechSpec::ApplyAnchorToFlags() {
  switch (anchor) {
    case 0: flags &= ~kVAlignMask; break;
    case 1: flags = (flags & ~kVAlignMask) | engine::kTextVAlignCenter; break;
    case 2: flags = (flags & ~kVAlignMask) | engine::kTextVAlignBottom; break;
    default: break;
  }
  switch (halign) {
    case 0: flags &= ~kHAlignMask; break;
    case 1: flags = (flags & ~kHAlignMask) | engine::kTextAlignCenter; break;
    case 2: flags = (flags & ~kHAlignMask) | engine::kTextAlignRight; break;
    default: break;
  }
}

void ModifySpeechSpecArg(lua_State* L, int idx, tSpeechSpec& spec, const char* what) {
  if (lua_type(L, idx) != LUA_TTABLE) return;
  // The table object is given no stack index, so the value is copied to the top for it.
  lua_pushvalue(L, idx);
  zuLuaTable table(L, what);
  spec.ReadTable(table);
}

// Starts from a fresh record, not from the owner's present style: a table without "font" yields an
// empty font. To keep what the owner has, use ModifySpeechSpecArg.
tSpeechSpec ReadSpeechSpecArg(lua_State* L, int idx) {
  tSpeechSpec spec;
  ModifySpeechSpecArg(L, idx, spec, "spectable");
  return spec;
}

namespace {
// What every owner starts from: centred text in white, Arial, a bubble.
tSpeechSpec OwnerSpec(engine::TIntRect box, int lineheight) {
  tSpeechSpec s;
  s.box = box;
  s.flags = 5;
  s.font = "fonts/arial.mvec";
  s.lineheight = lineheight;
  s.color = engine::TFloatColor{1, 1, 1, 1};
  s.fixed = false;
  s.subtitle = false;
  s.bubble = tSpeechSpec::kBubbleShow;
  return s;
}
}  // namespace

tSpeechSpec ActorSpeechSpec() {
  // The box is 400 by 160, centred on x = 0, with its bottom edge at y = -40.
  tSpeechSpec s = OwnerSpec({-200, -200, 200, -40}, 20);
  s.anchor = 1;
  s.halign = 1;
  return s;
}

tSpeechSpec SceneSpeechSpec() {
  tSpeechSpec s = OwnerSpec({0, 0, engine::kScreenWidth, engine::kScreenHeight}, 20);
  s.outline_color = engine::TFloatColor{0, 0, 0, 1};
  s.outline_size = 2;
  return s;
}

tSpeechSpec ChoiceSpeechSpec() {
  tSpeechSpec s = OwnerSpec({0, 0, engine::kScreenWidth, engine::kScreenHeight}, 26);
  s.outline_color = engine::TFloatColor{0, 0, 0, 1};
  // With size 0 the choice handler adds no outline tag to the answers until another style is
  // assigned.
  s.outline_size = 0;
  return s;
}
