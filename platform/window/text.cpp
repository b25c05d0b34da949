/*
 * Resolves labels to text, reads the text style and draws the result through a layout object.
 * TWindowText builds that layout on first need and keeps it; text and box changes are passed on to
 * it, while style changes drop it. TText adds the window side: it feeds in the window's size and
 * turns a scroll position into a line.
 */
#include "platform/window/text.h"

#include <algorithm>

#include "platform/lua_values.h"
#include "platform/platform.h"
#include "platform/render/text_layout.h"
#include "platform/string_table.h"
#include "platform/window/window_style.h"

namespace engine {

TWindowText::TWindowText() = default;
TWindowText::~TWindowText() = default;

void TWindowText::ReadStyle(const TWindowStyle& style) {
  // font = { "fonts/NAME.mvec", size, {r, g, b, a} }, or the separate keys.
  TLuaTable f;
  // The table's entries come first and the separate size and color keys after it, so those
  // override the table where both are given. An absent entry keeps the current value.
  if (style.GetTable("font", f)) {
    font = f.GetStringAt(1, font);
    size = LuaNumberToInt(f.GetNumberAt(2, size));
    lua_State* L = f.GetState();
    f.Push(L);
    lua_rawgeti(L, -1, 3);
    ReadLuaColor(L, -1, color);
    // Takes off both the colour and the font table, leaving the stack as it was.
    lua_pop(L, 2);
  } else {
    font = style.GetString("font", font);
  }
  size = style.GetInt("size", size);
  if (size < 1) size = 1;
  color = style.GetColor("color", color);
  align = style.GetInt("align", align);
  plain = style.GetBool("plain", plain);
  mLayout.reset();
}

// "#Play" gives "Play" and "##1" gives "#1", as one sign is removed. An empty label stays empty
// without a lookup.
std::string TWindowText::ResolveLabel(const std::string& label) {
  if (!label.empty() && label[0] == '#') return label.substr(1);
  if (label.empty()) return "";
  return TPlatform::GetInstance()->GetStringTable()->GetString(label);
}

void TWindowText::SetText(const std::string& text) {
  mText = text;
  if (mLayout) mLayout->SetText(text);
}

void TWindowText::SetBox(int w, int h) {
  if (w == mW && h == mH) return;
  mW = w;
  mH = h;
  if (mLayout) mLayout->SetSize(w, h);
}

void TWindowText::Restyle() { mLayout.reset(); }

TTextLayout* TWindowText::GetLayout() {
  // Alignment, plain, font, size and colour are handed over only here, so a later change to them
  // shows only once Restyle has dropped the layout.
  if (!mLayout)
    mLayout = std::make_unique<TTextLayout>(mText, mW, mH, align | (plain ? kTextPlain : 0), font, size, color);
  return mLayout.get();
}

void TWindowText::Draw(const TIntRect& screenRect, float alpha) {
  if (mText.empty()) return;
  SetBox(screenRect.Width(), screenRect.Height());
  GetLayout()->Draw(static_cast<float>(screenRect.left), static_cast<float>(screenRect.top), 1.0f, alpha,
                    screenRect);
}

TText::TText() = default;
TText::~TText() = default;

std::unique_ptr<TWindow> TText::Create() { return std::make_unique<TText>(); }

void TText::Init(TWindowStyle& style) {
  TWindow::Init(style);
  mText.ReadStyle(style);
  mText.SetBox(GetWidth(), GetHeight());
  std::string label = style.GetString("label", "");
  // The prefix marks the value as literal, so the text key is not looked up in the string table. A
  // label that is not empty wins over it.
  if (label.empty() && style.Has("text")) label = "#" + style.GetString("text", "");
  // SetText is virtual: a derived class gets this call during Init and must have its own settings
  // read by then.
  SetText(TWindowText::ResolveLabel(label));
}

void TText::Draw() {
  TWindow::Draw();
  mText.Draw(GetScreenRect());
}

void TText::SetText(const std::string& text) { mText.SetText(text); }

void TText::SetScrollPosition(float v) {
  // 0 shows the first line, 1 the last screenful.
  TTextLayout* l = GetTextSprite();
  int lineH = std::max(1, l->GetLineHeight());
  float hidden = std::max(0.0f, static_cast<float>(l->GetLineCount()) - static_cast<float>(GetHeight()) / lineH);
  l->SetScrollLine(std::clamp(v, 0.0f, 1.0f) * hidden);
}

TIntRect TText::GetTextExtent() { return GetTextSprite()->GetTextExtent(); }
int TText::GetLineCount() { return GetTextSprite()->GetLineCount(); }

TTextLayout* TText::GetTextSprite() {
  // The box is refreshed first, so measuring works before the first draw and after a resize.
  mText.SetBox(GetWidth(), GetHeight());
  return mText.GetLayout();
}

}  // namespace engine
