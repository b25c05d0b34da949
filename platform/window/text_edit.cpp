/*
 * Keeps the typed text as UTF-8 in mValue and shows it, or stars in its place, through the base
 * text window. A typed character or backspace must pass OnEdit, then changes mValue, refreshes the
 * display with Show and reports the edit to the parents. Counting and deleting go through Decode,
 * so they work on whole characters and not on bytes.
 */
#include "platform/window/text_edit.h"

#include <algorithm>

#include "platform/window/draw.h"
#include "platform/window/window_manager.h"
#include "platform/window/window_style.h"

namespace engine {

namespace {
// The lead byte tells how many bytes follow: C3 A9 has one, so 3 is shifted by 6 and joined with
// 29 hex to give E9. A sequence cut short yields the bits read so far, and a stray continuation
// byte becomes a character of its own.
std::u32string Decode(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t v = extra ? (c & (0x3F >> extra)) : c;
    ++i;
    for (int k = 0; k < extra && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; ++k, ++i)
      v = (v << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    out.push_back(v);
  }
  return out;
}

void Encode(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}
}  // namespace

std::unique_ptr<TWindow> TTextEdit::Create() { return std::make_unique<TTextEdit>(); }

void TTextEdit::Init(TWindowStyle& style) {
  // Read before TText::Init, which calls SetText and through it Show: a password set in the layout
  // would otherwise appear in clear.
  mPassword = style.GetBool("password", false);
  mUtf8 = style.GetBool("utf8", false);
  mIgnore = Decode(style.GetString("ignore", ""));
  mMaxLength = style.GetInt("length", 0);
  TText::Init(style);
  // Set after TText::Init, whose style reading would overwrite it.
  GetTextPart().plain = true;
  // One line, centred in the box's height unless the layout says otherwise.
  if (!style.Has("align")) GetTextPart().align = 4;
  GetTextPart().Restyle();
}

size_t TTextEdit::GetCharCount() const { return Decode(mValue).size(); }

void TTextEdit::SetText(const std::string& text) {
  // Text set from code is not held to the ignore list or the length, and sends no edit message.
  mValue = text;
  Show();
}

void TTextEdit::Show() {
  TText::SetText(mPassword ? std::string(GetCharCount(), '*') : mValue);
  if (TWindowManager* wm = TWindowManager::GetInstance()) wm->Invalidate();
}

bool TTextEdit::OnEdit(int kind, int ch) {
  if (kind == kEditKey) return ch == 8 && !mValue.empty();
  // Control codes and delete are not text.
  if (kind != kEditChar || ch < 32 || ch == 127) return false;
  if (ch >= 128 && !mUtf8) return false;
  if (mIgnore.find(static_cast<char32_t>(ch)) != std::u32string::npos) return false;
  // The limit counts characters, so a two-byte letter uses up one place.
  if (mMaxLength > 0 && GetCharCount() >= static_cast<size_t>(mMaxLength)) return false;
  return true;
}

bool TTextEdit::OnMouseDown(TPoint p) {
  return p.x >= 0 && p.y >= 0 && p.x < GetWidth() && p.y < GetHeight();
}

bool TTextEdit::OnChar(int ch) {
  uint32_t id = GetId();
  // A refused character still counts as handled.
  if (!OnEdit(kEditChar, ch)) return true;
  // OnEdit can be overridden and may destroy this window, so the id saved before the call is
  // looked up before any member is used.
  if (!FromId(id)) return true;
  Encode(static_cast<char32_t>(ch), mValue);
  Show();
  BubbleMessage(TMessage(kMsgTextEdited, GetName(), id, 0));
  return true;
}

bool TTextEdit::OnKeyDown(int key) {
  if (key != 8) return false;
  uint32_t id = GetId();
  // The text is tested again because an override may allow the key on an empty entry or change the
  // text itself, and pop_back needs a character.
  if (OnEdit(kEditKey, key) && FromId(id) && !mValue.empty()) {
    std::u32string chars = Decode(mValue);
    chars.pop_back();
    mValue.clear();
    for (char32_t c : chars) Encode(c, mValue);
    Show();
    BubbleMessage(TMessage(kMsgTextEdited, GetName(), id, 0));
  }
  return true;
}

void TTextEdit::Draw() {
  TText::Draw();
  // The caret while this entry has the keys.
  TWindowManager* wm = TWindowManager::GetInstance();
  if (!wm || wm->GetFocus() != this) return;
  TIntRect r = GetScreenRect();
  // The caret is two pixels wide and stays inside the box: at width 100, text ending at 40 puts it
  // at 41, and text ending at 120 puts it at 98.
  int x = r.left + std::min(r.Width() - 2, GetTextExtent().right + 1);
  WindowFillRect({x, r.top + 2, x + 2, r.bottom - 2}, GetTextPart().color);
}

}  // namespace engine
