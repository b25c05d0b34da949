/*
 * Aligns a text window inside its parent from two-bit flag fields during Init. Drawing then goes
 * through TText or, for a clipped window, places the text sprite itself at the window's screen
 * position.
 */
#include "framework/zu_text.h"

#include "framework/render_helpers.h"
#include "platform/render/render_scopes.h"
#include "platform/render/text_layout.h"
#include "platform/window/window_style.h"

namespace {
int Place(int bits, int parent, int own) {
  switch (bits) {
    case 1: return (parent - own) / 2;
    case 2: return parent - own;
    default: return 0;  // 0, and the unused value 3
  }
}
}  // namespace

std::unique_ptr<engine::TWindow> zuText::Create() { return std::make_unique<zuText>(); }
std::unique_ptr<engine::TWindow> zuTextX::Create() { return std::make_unique<zuTextX>(); }

// Flags 9 (binary 1001) give 1 across and 2 down: in an 800 x 600 parent a 200 x 50 window lands
// at (300, 550), centred and at the bottom. A window larger than its parent gets a negative offset
// when centred or aligned right or bottom.
engine::TPoint zuText::PlaceInParent(int boxFlags, int pw, int ph, int w, int h) {
  return {Place(boxFlags & 3, pw, w), Place((boxFlags >> 2) & 3, ph, h)};
}

void zuText::Init(engine::TWindowStyle& style) {
  TText::Init(style);
  mClipped = style.GetBool("clipped", false);
  int flags = style.GetInt("box_flags", 0);
  engine::TWindow* parent = GetParent();
  int pw = parent ? parent->GetWidth() : 0, ph = parent ? parent->GetHeight() : 0;
  // Always aligned inside the parent, whatever position the layout gave.
  engine::TPoint p = PlaceInParent(flags, pw, ph, GetWidth(), GetHeight());
  MoveTo(p.x, p.y);
}

void zuText::Draw() {
  if (!mClipped) {
    TText::Draw();
    return;
  }
  TWindow::Draw();
  if (GetText().empty()) return;
  // Against the screen's clip rather than this window's own box.
  const engine::TIntRect screen{0, 0, engine::kScreenWidth, engine::kScreenHeight};
  TScreenClip clip;
  engine::TIntRect r = GetScreenRect();
  GetTextSprite()->Draw(static_cast<float>(r.left), static_cast<float>(r.top), 1.0f, 1.0f, screen);
}
