/*
 * Draws text with an outline and a rotation, both taken from the window style. Init stores outline
 * and angle, SetText puts the outline markup before the text, and Rotate turns the finished layout
 * about its centre. Because new text means a new layout, Rotate follows each SetText as well as
 * the children's initialisation.
 */
#include "framework/outline_text.h"

#include <cstdio>

#include "platform/lua_ref.h"
#include "platform/lua_values.h"
#include "platform/render/text_layout.h"
#include "platform/window/window_style.h"

std::unique_ptr<engine::TWindow> OutlineText::Create() { return std::make_unique<OutlineText>(); }

std::string OutlineText::OutlineTag(const engine::TFloatColor& c, int size) {
  if (size <= 0) return "";
  // Truncates and keeps the low byte: 0.5 gives 127, or 7f, while 1.5 gives 382 and wraps to 7e.
  // Alpha is not part of the tag.
  auto byte = [](float v) { return static_cast<unsigned>(static_cast<int>(v * 255.0f)) & 0xffu; };
  char tag[96];
  std::snprintf(tag, sizeof tag, "<outline color=\"%02x%02x%02x\" size=%d\\>", byte(c.r), byte(c.g), byte(c.b),
                size);
  return tag;
}

void OutlineText::Init(engine::TWindowStyle& style) {
  engine::TLuaTable font;
  if (style.GetTable("font", font)) {
    lua_State* L = font.GetState();
    font.Push(L);
    lua_getfield(L, -1, "outline_color");
    if (lua_istable(L, -1)) {
      float* parts[4] = {&mOutlineColor.r, &mOutlineColor.g, &mOutlineColor.b, &mOutlineColor.a};
      for (int i = 0; i < 4; ++i) {
        // Lua counts from 1, so entries 1 to 4 fill r, g, b, a; a missing entry reads as 0.
        lua_rawgeti(L, -1, i + 1);
        *parts[i] = static_cast<float>(lua_tonumber(L, -1));
        lua_pop(L, 1);
      }
    }
    lua_pop(L, 1);
    mOutlineSize = engine::LuaNumberToInt(font.GetNumber("outline_size", 0));
    lua_pop(L, 1);
  }
  mTextAngle = static_cast<float>(style.GetNumber("textangle", 0));
  // Runs last, so any text set during the base Init already finds the outline and angle filled in.
  TText::Init(style);
}

void OutlineText::PostChildrenInit(engine::TWindowStyle& style) {
  TWindow::PostChildrenInit(style);
  Rotate();
}

void OutlineText::SetText(const std::string& text) {
  TText::SetText(OutlineTag(mOutlineColor, mOutlineSize) + text);
  // Setting the text lays it out anew, so the rotation goes on again.
  Rotate();
}

void OutlineText::Rotate() {
  // An unrotated layout needs nothing (and laying text out just for its bounds costs).
  if (mTextAngle == 0.0f) return;
  engine::TTextLayout* layout = GetTextSprite();
  if (!layout) return;
  engine::TIntRect b = layout->GetBounds(1.0f);
  layout->SetRotation(mTextAngle, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
}
