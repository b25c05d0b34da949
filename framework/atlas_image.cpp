#include "framework/atlas_image.h"

#include "runtime/game/game_hud.h"
#include "runtime/game/game_screen.h"
#include "platform/render/animated_sprite.h"
#include "platform/render/render_scopes.h"
#include "platform/window/window_style.h"

tAtlasImageLinks& AtlasImageLinks() {
  static tAtlasImageLinks links;
  return links;
}

std::unique_ptr<engine::TWindow> tAtlasImage::Create() { return std::make_unique<tAtlasImage>(); }

void tAtlasImage::Init(engine::TWindowStyle& style) {
  TWindow::Init(style);
  mSprite = engine::TAnimatedSprite::Create(1);
  mFrame = style.GetString("frame", "");
  // Without a main scene (or a frame no atlas has) the sprite stays empty, silently.
  if (mSprite && AtlasImageLinks().applyAtlasFrame) AtlasImageLinks().applyAtlasFrame(*mSprite, mFrame);
}

void tAtlasImage::Draw() {
  if (!mSprite) return;
  engine::TViewportScope viewport({0, 0, engine::kScreenWidth, engine::kScreenHeight});
  engine::TBegin2d begin;
  if (!begin) return;
  const zuVec2& offset = GetHUDOffset();
  mSprite->GetDrawParams().SetPosition(offset.x, offset.y);
  engine::TDrawParams parent;
  parent.SetPosition(0, 0);
  parent.SetScale(1, 1);
  mSprite->Draw(parent, -1);
}

bool tAtlasImage::OnTaskAnimate() {
  InvalidateScreen();
  return true;
}
