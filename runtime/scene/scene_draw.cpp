// A scene's frame: the slide, the camera, the three sprite roots, the actors'
// own passes, the fade and the pointing text. The order matters: actors push
// their state into their sprites before the roots are drawn, and the fade
// covers everything the scene drew but not the HUD (unless asked to).
#include "framework/render_helpers.h"
#include "framework/tiled_image.h"
#include "platform/render/render_scopes.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/text_layout.h"
#include "runtime/actor/actor.h"
#include "runtime/game/pause.h"
#include "runtime/scene/scene.h"
#include "runtime/game/game_hud.h"
#include "runtime/game/game_screen.h"
#include "runtime/mesh/mesh.h"
#include "runtime/mesh/path_finder.h"

namespace {

// Draws a scene in two passes, Draw under the HUD and DrawOverHud above it. An actor whose
// depthMode is kDepthOverHud is left out of Draw's party and speech loop and gets the same
// treatment in DrawOverHud, while fade.overHud picks which pass paints the fade. DrawOverHud
// reuses the layerDrawParams that Draw worked out, so Draw has to come first in a frame. Both
// passes give up when their 2D block cannot be opened, and a Draw that gives up does not step the
// fade.
constexpr int kModeFollowClicks = 2;
constexpr int kDepthOverHud = -6;

}  // namespace

void tScene::ComputeSlideTransform() {
  slide.ComputeTransform();
  layerDrawParams = engine::TDrawParams{};
  layerDrawParams.transform = engine::TMatrix3::MakeScale(slide.curScale.x, slide.curScale.y);
  layerDrawParams.SetPosition(slide.curPos.x, slide.curPos.y);
}

void tScene::RefreshSprites() {
  // Indexed: an actor's refresh must not invalidate the walk.
  for (size_t i = 0; i < actors.size(); ++i)
    if (tGirl* a = actors[i].get()) a->UpdateSprites();
}

void tScene::Draw() {
  engine::TBegin2d block;
  if (!block) return;
  ComputeSlideTransform();
  FollowCamera();
  RefreshSprites();
  // Rebuilds layerDrawParams after the actors' refresh; this second result is what the roots
  // below, and later DrawOverHud, are drawn with.
  ComputeSlideTransform();
  if (worldSprite) worldSprite->Draw(layerDrawParams, -1);
  if (screenSprite) screenSprite->Draw(layerDrawParams, -1);
  SetRenderBlendMode(engine::kBlendNormal);

  if (IsCheatMode()) {
    if (GetCheatToggles().meshDebugView != 0) ground.DrawDebug(-GetCameraPosition(), 0.0f, true);
    if (GetCheatToggles().sceneDebugView != 0) DrawPathDebug(GetCameraPosition());
  }
  for (size_t i = 0; i < actors.size(); ++i) {
    tGirl* a = actors[i].get();
    if (!a || a->depthMode == kDepthOverHud) continue;
    // A party at depth 0 is ours to draw; one at another depth hangs among the actor's sprites.
    if (a->partyDepth == 0) a->DrawParty();
    a->DrawSpeech();
  }
  // A pause holds the fade at its present colour, which is still painted.
  if (!IsPaused()) StepFade();
  if (!fade.overHud) DrawFade();
  // Zones come after the fade, so a fade painted in this pass does not cover them.
  for (size_t i = 0; i < actors.size(); ++i)
    if (tGirl* a = actors[i].get()) a->DrawZone();

  if (floatText && IsPointerOverScenes()) {
    bool following = false;
    for (const auto& a : actors)
      if (a && a->GetMode() == kModeFollowClicks) following = true;
    if (following) engine::DrawTextInRect(*floatText, floatTextRect, 1.0f, saySpec.linepadding, 1.0f);
  }
}

void tScene::DrawOverHud() {
  engine::TBegin2d block;
  if (!block) return;
  if (IsHUDEnabled() && overHudSprite) {
    const zuVec2 offset = GetHUDOffset();
    overHudSprite->GetDrawParams().transform.SetTranslation(offset.x, offset.y);
    overHudSprite->Draw(layerDrawParams, -1);
  }
  if (fade.overHud) DrawFade();
  for (size_t i = 0; i < actors.size(); ++i) {
    tGirl* a = actors[i].get();
    if (!a || a->depthMode != kDepthOverHud) continue;
    if (a->partyDepth == 0) a->DrawParty();
    a->DrawSpeech();
  }
}

void tScene::StepFade() { fade.Step(); }

void tScene::DrawFade() {
  if (fade.color.a == 0) return;
  engine::TRenderer* renderer = engine::TRenderer::GetInstance();
  if (!renderer) return;
  const float x = screenPosition.x, y = screenPosition.y, w = screenSize.x, h = screenSize.y;
  const engine::TPackedColor c = engine::PackColor(fade.color);
  // Strip order: top left, bottom left, top right, bottom right, which makes two triangles. With
  // position (0, 0) and size 800 by 600 the corners are (0, 0), (0, 600), (800, 0) and (800, 600).
  const engine::TVertex v[4] = {
      {x, y, 0, c, 0, 0}, {x, y + h, 0, c, 0, 0}, {x + w, y, 0, c, 0, 0}, {x + w, y + h, 0, c, 0, 0}};
  SetRenderTexture(nullptr);
  SetRenderBlendMode(engine::kBlendNormal);
  renderer->DrawVertices(engine::kPrimTriangleStrip, v, 4);
}

// Rebuilds the tiled images kept in layers and hangs them under worldSprite again, then lets the
// actors do theirs. Layers that AddLayer took from an atlas are not in that list.
void tScene::RebuildTextures() {
  for (const auto& layer : layers) {
    layer->Build();
    layer->AttachTo(worldSprite);
  }
  for (size_t i = 0; i < actors.size(); ++i)
    if (tGirl* a = actors[i].get()) a->RebuildTextures();
}

void tScene::SetFadeColor(float r, float g, float b, float a) { fade.color = {r, g, b, a}; }
void tScene::SetFadeTarget(float r, float g, float b, float a) { fade.target = {r, g, b, a}; }

// Kept as two positions followed by the two scales that go with them; the defaults 0, 600, 1, 1
// mean the same scale at both ends.
void tScene::SetRoomScale(float y0, float y1, float scale0, float scale1) {
  roomScaleY[0] = y0, roomScaleY[1] = y1, roomScaleY[2] = scale0, roomScaleY[3] = scale1;
}
void tScene::SetRoomScaleX(float x0, float x1, float scale0, float scale1) {
  roomScaleX[0] = x0, roomScaleX[1] = x1, roomScaleX[2] = scale0, roomScaleX[3] = scale1;
}
