/*
 * Implements an inventory-style icon: a picture with text over it, a caption shown while hovered,
 * a click command and a slow glide to a target position. Init reads the command and starts the
 * timer that drives the glide; SetTextStyle has to run before the overtext and caption setters
 * have any effect. Mouse moves and leaves maintain the hover state, which Draw uses for the
 * enlarged picture and the caption, and which OnMouseUp requires before it runs the command.
 */
#include "frontend/icon.h"

#include <cmath>

#include "framework/global_flash.h"
#include "framework/render_helpers.h"
#include "framework/sfx_manager.h"
#include "framework/window_helpers.h"
#include "platform/lua_values.h"
#include "platform/render/render_scopes.h"
#include "platform/render/sprite.h"
#include "platform/render/text_sprite.h"
#include "platform/render/texture.h"
#include "platform/window/window_style.h"
#include "runtime/state/inventory.h"

std::unique_ptr<engine::TWindow> tIcon::Create() { return std::make_unique<tIcon>(); }

// Takes the icon out as hover window, so that no pointer to it is left there.
tIcon::~tIcon() { ClearHoverWindow(this); }

void tIcon::Init(engine::TWindowStyle& style) {
  TWindow::Init(style);
  engine::TLuaFunction f;
  if (style.GetFunction("command", f)) mCommand = std::move(f);
  // Position and target start equal, so the icon rests where the layout put it.
  mPosition = mTarget = zuVec2(static_cast<float>(GetRect().left), static_cast<float>(GetRect().top));
  StartAnimTimer(20, 1);
}

// Creates both text sprites from a table of font file, size and colour. A missing or invalid table
// returns early and leaves them as they were, which is why the setters below check for null.
void tIcon::SetTextStyle(const engine::TLuaTable* font) {
  if (!font || !font->IsValid()) return;
  const std::string file = font->GetStringAt(1, "fonts/arial.mvec");
  const int size = engine::LuaNumberToInt(font->GetNumberAt(2, 20));
  // Used if the table has no readable colour: the overtext is then fully transparent and the
  // caption opaque black.
  engine::TFloatColor overColor{0, 0, 0, 0}, captionColor{0, 0, 0, 1};
  // The colour sits at [3]; read it through the table on the stack.
  lua_State* L = font->GetState();
  font->Push(L);
  lua_rawgeti(L, -1, 3);
  engine::TFloatColor c;
  if (engine::ReadLuaColor(L, -1, c)) overColor = captionColor = c;
  // Removes the colour and the table pushed above, leaving the Lua stack balanced.
  lua_pop(L, 2);

  mOvertext = engine::TTextSprite::Create(GetWidth(), GetHeight(), 1, "", 10, {0, 0, 0, 1});
  mOvertext->SetFont(file);
  mOvertext->SetFontSize(size);
  mOvertext->SetColor(overColor);
  mOvertext->SetText("");

  mCaption = engine::TTextSprite::Create(100, 30, 1, "", 20, {0, 0, 0, 1});
  mCaption->SetFont(file);
  mCaption->SetFontSize(size);
  mCaption->SetColor(captionColor);
  mCaption->SetText("caption");
  // Placed by its box's top centre: the box then fills the caption's height above the icon.
  mCaption->SetOrigin({static_cast<float>(mCaption->GetWidth() / 2), 0.0f});
}

void tIcon::SetImage(std::shared_ptr<engine::TTexture> t) {
  // The sprite is made with the first image and reused afterwards, so later calls only swap the
  // texture.
  if (!mImage) mImage = engine::TSprite::Create(1);
  mImage->SetTexture(std::move(t));
}

std::shared_ptr<engine::TTexture> tIcon::GetImage() const { return mImage ? mImage->GetTexture() : nullptr; }

void tIcon::SetOvertextColor(const engine::TFloatColor& c) {
  if (mOvertext) mOvertext->SetColor(c);
}
void tIcon::SetOvertextAlignment(int flags) {
  if (mOvertext) mOvertext->SetAlignment(flags);
}
void tIcon::SetOvertext(const std::string& text) {
  if (mOvertext) mOvertext->SetText(text);
}
void tIcon::SetCaption(const std::string& text) {
  if (mCaption) mCaption->SetText(text);
}

void tIcon::Draw() {
  const engine::TIntRect r = GetScreenRect();
  const float cx = static_cast<float>(r.left + r.right) / 2.0f, cy = static_cast<float>(r.top + r.bottom) / 2.0f;
  {
    // Screen-wide, so the enlarged image and the caption may leave the icon.
    engine::TViewportScope viewport({0, 0, engine::kScreenWidth, engine::kScreenHeight});
    TScreenClip clip;
    engine::TBegin2d begin;
    if (begin && !mDimmed) {
      if (mImage && mImage->GetTexture()) {
        // Scaled about the icon's centre: a 50 pixel wide picture grows to 60, five pixels over
        // each side.
        const float s = IsHovered() ? 1.2f : 1.0f;
        engine::TDrawParams& p = mImage->GetDrawParams();
        p.SetPosition(cx, cy);
        p.SetScale(s, s);
        mImage->Draw(engine::TDrawParams{}, -1);
      }
      if (mCaption && IsHovered()) DrawCaption(cx, static_cast<float>(r.top));
    }
  }
  // Drawn after the screen-wide scopes above have ended, so unlike the caption it isn't given the
  // whole screen to draw on.
  if (!mDimmed && mOvertext) {
    engine::TBegin2d begin;
    if (!begin) return;
    engine::TDrawParams& p = mOvertext->GetDrawParams();
    p.SetScale(1, 1);
    p.SetPosition(cx, cy);
    mOvertext->Draw(engine::TDrawParams{}, -1);
  }
}

// Draws the caption above the icon on a filled, outlined box. Draw calls it only when mCaption
// exists and inside an open 2D scope, and both are needed here.
void tIcon::DrawCaption(float cx, float top) {
  engine::TDrawParams& p = mCaption->GetDrawParams();
  p.SetScale(1, 1);
  p.SetPosition(cx, top - static_cast<float>(mCaption->GetHeight()));
  const engine::TIntRect b = mCaption->GetTextBounds(p);
  // The box follows the measured text, not the sprite's fixed width. For text 60 wide centred on
  // 200, half is 32 and the box runs from 168 to 235.
  const int half = (b.Width() + 4) / 2;
  const int icx = static_cast<int>(cx);
  const engine::TIntRect box{icx - half, b.top - 2, icx + half + 3, b.bottom + 2};
  engine::TRenderer* r = engine::TRenderer::GetInstance();
  r->FillRect(box, GetCaptionColorIn());
  const engine::TPackedColor edge = engine::PackColor(GetCaptionColorEdge());
  const float l = static_cast<float>(box.left), t = static_cast<float>(box.top);
  const float rr = static_cast<float>(box.right), bb = static_cast<float>(box.bottom);
  // Four corners and the first one again, since a line strip doesn't close itself.
  const engine::TVertex v[5] = {{l, t, 0, edge, 0, 0}, {rr, t, 0, edge, 0, 0}, {rr, bb, 0, edge, 0, 0},
                                {l, bb, 0, edge, 0, 0}, {l, t, 0, edge, 0, 0}};
  // Without this the outline would be drawn with whatever texture was set last.
  SetRenderTexture(nullptr);
  r->DrawVertices(engine::kPrimLineStrip, v, 5);
  // The text comes last, on top of its box.
  mCaption->Draw(engine::TDrawParams{}, -1);
}

bool tIcon::OnTaskAnimate() {
  zuVec2 d = mTarget - mPosition;
  if (d.x != 0 || d.y != 0) {
    // At most one pixel of travel per tick, measured along the path: an offset of 3, 4 is five
    // long, so the step is 0.6, 0.8. mPosition keeps the fractions that the window's whole-pixel
    // position can't hold.
    d.ClampLength(1.0f);
    mPosition += d;
    const engine::TPoint p = PointFromVec2(mPosition);
    MoveTo(p.x, p.y);
  }
  return true;
}

bool tIcon::OnMouseUp(engine::TPoint p) {
  if (!IsHovered()) return TWindow::OnMouseUp(p);
  // A hovered icon takes the click even when it has no command.
  if (mCommand.IsValid()) mCommand.Call(0, 0, "tIcon::OnMouseUp");
  return true;
}

bool tIcon::OnMouseMove(engine::TPoint p) {
  // Listed windows hear moves outside themselves too: such a move is a leave.
  if (p.x < 0 || p.y < 0 || p.x >= GetWidth() || p.y >= GetHeight()) {
    if (IsHovered()) OnMouseLeave();
    return false;
  }
  // Registered even while the global flash plays. The hover itself waits, so the first move after
  // the flash turns it on.
  SetHoverWindow(this);
  AddToTopModalMouseOver(this);
  if (!GetGlobalFlash().IsPlaying() && !IsHovered()) {
    // Set on the first move inside, which keeps the rollover sound from repeating on each further
    // move.
    mHover |= 1;
    tSFXManager::GetInstance()->PlaySFX("audio/sfx/inv_rollover", false);
  }
  return TWindow::OnMouseMove(p);
}

// Undoes both registrations made by OnMouseMove and clears the hover bit, so the next entry plays
// the sound again.
bool tIcon::OnMouseLeave() {
  ClearHoverWindow(this);
  RemoveFromTopModalMouseOver(this);
  mHover &= ~1;
  return TWindow::OnMouseLeave();
}
