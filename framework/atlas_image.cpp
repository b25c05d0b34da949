/*
 * Shows one atlas frame through a sprite that is filled once and placed anew on every draw. Init
 * reads the frame name and asks the connected source to apply it, so ConnectSource has to come
 * before Init; connecting later changes the offset but does not fill the sprite. The source is one
 * raw pointer shared by all these windows and is not owned here.
 */
#include "framework/atlas_image.h"

#include "platform/render/animated_sprite.h"
#include "platform/render/render_scopes.h"
#include "platform/window/window_manager.h"
#include "platform/window/window_style.h"

namespace {
const tAtlasImageSource* g_source = nullptr;
}  // namespace

void tAtlasImage::ConnectSource(const tAtlasImageSource* source) { g_source = source; }

std::unique_ptr<engine::TWindow> tAtlasImage::Create() { return std::make_unique<tAtlasImage>(); }

void tAtlasImage::Init(engine::TWindowStyle& style) {
  TWindow::Init(style);
  mSprite = engine::TAnimatedSprite::Create(1);
  mFrame = style.GetString("frame", "");
  // Without a main scene (or a frame no atlas has) the sprite stays empty, silently.
  if (mSprite && g_source) g_source->ApplyAtlasFrame(*mSprite, mFrame);
}

void tAtlasImage::Draw() {
  if (!mSprite) return;
  // The full-screen viewport stops the window's own rectangle from shifting or clipping the
  // sprite.
  engine::TViewportScope viewport({0, 0, engine::kScreenWidth, engine::kScreenHeight});
  engine::TBegin2d begin;
  if (!begin) return;
  // Read on each draw, so the picture follows a moving HUD.
  const zuVec2 offset = g_source ? g_source->HUDOffset() : zuVec2();
  mSprite->GetDrawParams().SetPosition(offset.x, offset.y);
  engine::TDrawParams parent;
  parent.SetPosition(0, 0);
  parent.SetScale(1, 1);
  mSprite->Draw(parent, -1);
}

bool tAtlasImage::OnTaskAnimate() {
  // Asks for a redraw on every animation tick, since a changed offset shows only when Draw runs
  // again.
  if (engine::TWindowManager* wm = engine::TWindowManager::GetInstance()) wm->Invalidate();
  return true;
}
