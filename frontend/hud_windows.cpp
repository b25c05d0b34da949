/*
 * Implements small windows that layouts create by type. TOverhud passes its drawing on to the
 * active scene and keeps nothing itself, while tMenuSprite owns an animated sprite that Init sets
 * up, a timer keeps redrawing and Draw paints across the whole screen.
 */
#include "frontend/hud_windows.h"

#include "framework/render_helpers.h"

#include "platform/render/animated_sprite.h"
#include "platform/render/animated_texture.h"
#include "platform/render/render_scopes.h"
#include "platform/window/window_style.h"
#include "runtime/game/game_screen.h"
#include "runtime/scene/scene.h"

std::unique_ptr<engine::TWindow> TOverhud::Create() { return std::make_unique<TOverhud>(); }

void TOverhud::Draw() {
  engine::TBegin2d begin;
  if (!begin) return;
  // Without an active scene the layer stays empty.
  if (tScene* scene = GetActiveScene()) scene->DrawOverHud();
}

std::unique_ptr<engine::TWindow> tInvAddWindow::Create() { return std::make_unique<tInvAddWindow>(); }

std::unique_ptr<engine::TWindow> tMenuSprite::Create() { return std::make_unique<tMenuSprite>(); }

void tMenuSprite::Init(engine::TWindowStyle& style) {
  TWindow::Init(style);
  mSprite = engine::TAnimatedSprite::Create(1);
  const std::string file = style.GetString("file", "");
  if (!file.empty()) {
    mSprite->SetAnimation(engine::TAnimatedTexture::Get(file));
    // The layout position must be read before the window is stretched over the screen, because the
    // sprite is placed there: a layout position of 300, 200 becomes the sprite's position, while
    // the window itself moves to 0, 0.
    const engine::TIntRect r = GetRect();
    MoveTo(0, 0);
    SetSize(engine::kScreenWidth, engine::kScreenHeight);
    engine::TDrawParams& p = mSprite->GetDrawParams();
    p.SetPosition(static_cast<float>(r.left), static_cast<float>(r.top));
    p.SetScale(1, 1);
  }
  const std::string anim = style.GetString("anim", "");
  if (!anim.empty()) mSprite->PlayAnimation(anim);
  StartAnimTimer(20, 1);
}

void tMenuSprite::Draw() {
  if (!mSprite) return;
  const engine::TIntRect screen{0, 0, engine::kScreenWidth, engine::kScreenHeight};
  engine::TViewportScope viewport(screen);
  engine::TBegin2d begin;
  if (!begin) return;
  TScreenClip clip;
  engine::TDrawParams parent;
  parent.SetScale(1, 1);
  mSprite->Draw(parent, -1);
}

bool tMenuSprite::OnTaskAnimate() {
  // Asks for a redraw on each tick, so that the animation's progress becomes visible.
  InvalidateScreen();
  return true;
}
