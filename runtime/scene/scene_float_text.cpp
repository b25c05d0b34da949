// The pointing text: the name of the actor under the pointer (or what the
// item in use would do to it), centred above the pointer and kept inside the
// scene's text bounds, in the scene's speech style.
#include <memory>

#include "framework/lua_obj.h"
#include "platform/render/text_layout.h"
#include "runtime/actor/actor.h"
#include "runtime/state/gamestate.h"
#include "runtime/scene/scene.h"

namespace {

// Builds and places the pointing text: ComposePointingText picks words and colours from the
// actor's table, SetFloatText lays them out, and PositionFloatText sets the rectangle that Draw
// later uses. Moving is separate from building, so a pointer move over the same actor costs no new
// layout. floatText is null when there is nothing to draw, and floatTextString keeps the plain
// words beside it, without the outline tag.
constexpr int kBoxWidth = 500;
constexpr int kBoxHeight = 30;
constexpr int kAbovePointer = 20;

// Halves of odd sizes lose their remainder toward zero.
int CentreShift(int lo, int hi, int innerLo, int innerHi) { return (lo + hi) / 2 - (innerLo + innerHi) / 2; }

}  // namespace

// Shifts without resizing, one axis at a time. A rect from 780 to 900 in bounds 0 to 800 gets dx =
// -100 and ends at 680 to 800; one too wide, 100 to 1100, is centred instead with dx = 400 - 600 =
// -200.
void KeepRectInside(engine::TIntRect& rect, const engine::TIntRect& bounds) {
  int dx = 0;
  if (rect.Width() > bounds.Width())
    dx = CentreShift(bounds.left, bounds.right, rect.left, rect.right);
  else if (rect.left < bounds.left)
    dx = bounds.left - rect.left;
  else if (rect.right > bounds.right)
    dx = bounds.right - rect.right;
  int dy = 0;
  if (rect.Height() > bounds.Height())
    dy = CentreShift(bounds.top, bounds.bottom, rect.top, rect.bottom);
  else if (rect.top < bounds.top)
    dy = bounds.top - rect.top;
  if (rect.bottom > bounds.bottom) dy = bounds.bottom - rect.bottom;
  rect.left += dx;
  rect.right += dx;
  rect.top += dy;
  rect.bottom += dy;
}

// When the key holds no table the answer is false and out is left unwritten, so the caller must
// test the result before using the colour.
bool ReadPointColour(zuLuaTable& t, const char* key, engine::TFloatColor& out) {
  std::unique_ptr<zuLuaTable> c = t.GetTable(key);
  if (!c) return false;
  out.a = c->GetNumber("a");
  out.r = c->GetNumber("r");
  out.g = c->GetNumber("g");
  out.b = c->GetNumber("b");
  return true;
}

void tScene::SetFloatText(const std::string& text, float x, float y, const engine::TFloatColor* color,
                          const engine::TFloatColor* outline) {
  floatText.reset();
  floatTextString = text;
  if (!text.empty()) {
    const tSpeechSpec& style = saySpec;
    floatText = std::make_unique<engine::TTextLayout>(style.GetOutlineTag(outline) + text, kBoxWidth, kBoxHeight, 0,
                                                      style.font, style.lineheight, color ? *color : style.color);
  }
  PositionFloatText(x, y);
}

void tScene::PositionFloatText(float x, float y) {
  if (!floatText) return;
  const engine::TIntRect b = floatText->GetBounds(1.0f);
  const int w = b.Width(), h = b.Height();
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  // The measured text, not the 500 by 30 box, sets the size: 100 by 20 at pointer (400, 300) gives
  // 350 to 450 across and 260 to 280 down.
  floatTextRect = engine::TIntRect{ix - w / 2, iy - h - kAbovePointer, ix + w / 2, iy - kAbovePointer};
  KeepRectInside(floatTextRect, textBounds);
}

void tScene::DeleteFloatText() {
  floatText.reset();
  floatTextString.clear();
}

void tScene::ComposePointingText(tGirl& actor, const tInventoryItem* item, float x, float y) {
  zuLuaTable* table = actor.GetTable();
  if (!table) return;
  std::string text = table->GetString("point_at_name");
  if (!text.empty()) text = LookupString(text);
  if (item) text = ItemUseText(*item, text);
  engine::TFloatColor color, outline;
  const bool hasColor = ReadPointColour(*table, "point_at_color", color);
  const bool hasOutline = ReadPointColour(*table, "point_at_color_outline", outline);
  SetFloatText(text, x, y, hasColor ? &color : nullptr, hasOutline ? &outline : nullptr);
}

// With neither an actor nor an item the old text stays and is just moved to the pointer.
void tScene::RefreshFloatText() {
  tInventoryItem* item = IsItemInUse() ? GetGamestate().GetUsedItem() : nullptr;
  if (pointedAtActor && pointedAtActor->GetTable())
    ComposePointingText(*pointedAtActor, item, cursorPosition.x, cursorPosition.y);
  else if (item)
    SetFloatText(ItemUseText(*item, ""), cursorPosition.x, cursorPosition.y, nullptr, nullptr);
  PositionFloatText(cursorPosition.x, cursorPosition.y);
}
