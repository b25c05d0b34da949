// Each frame an actor pushes its place, scale, colour, rotation, shear and
// mirroring into its sprites; its speech and zone have passes of their own.
// Depth decides the sprite layer, and the depth mode which scene root the
// sprites hang in.
#include <cmath>

#include "framework/render_helpers.h"
#include "framework/vocabulary.h"
#include "platform/render/animated_sprite.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/text_sprite.h"
#include "runtime/actor/actor.h"
#include "runtime/mesh/mesh.h"
#include "runtime/scene/scene.h"
#include "runtime/game/game_hud.h"
#include "runtime/game/pause.h"

namespace {

// The flag test goes through HasFlag with the enum cast to its raw bits, so flags can be named
// here without a cast at each use.
bool Has(const tGirl& g, AFLAG f) { return g.HasFlag(static_cast<uint32_t>(f)); }

constexpr float kDegreesPerRadian = 57.29577951308232f;
constexpr engine::TPackedColor kDebugMagenta = 0xffff00ffu;

// Position, colour and the linear part shared by the animated and the still sprite.
void PushInto(engine::TSprite& sprite, float x, float y, const engine::TFloatColor& color, const zuVec2& scale,
              float radians, const engine::TMatrix3& shear) {
  engine::TDrawParams& p = sprite.GetDrawParams();
  // The sprite keeps its parameters from frame to frame, so the matrix restarts from identity;
  // otherwise each frame's scale and rotation would pile onto the last.
  p.transform = engine::TMatrix3::Identity();
  // Floor snaps to whole pixels and rounds the same way on both sides of zero: 10.7 draws at 10,
  // -0.5 at -1.
  p.SetPosition(std::floor(x), std::floor(y), 1.0f);
  // The alpha goes in once: the sprite multiplies the tint's alpha by its own.
  p.tint = engine::TFloatColor{color.r, color.g, color.b, 1.0f};
  p.alpha = color.a;
  p.transform.Scale(scale.x, scale.y);
  // Actor rotation is kept in radians while the matrix takes degrees, so a quarter turn of about
  // 1.5708 goes in as 90.
  p.transform.Rotate(radians * kDegreesPerRadian);
  // Shear is multiplied on from the left, outside the scale and rotation. Matrix products do not
  // commute, so swapping the operands would change the slant of a rotated or unevenly scaled
  // actor.
  p.transform = shear * p.transform;
}

// Writes the bit both ways, because the flags outlive the frame: an actor that turns back has to
// lose the mirror it had. The other flags stay as they are.
void SetMirror(engine::TDrawParams& p, bool on) {
  if (on)
    p.flags |= engine::kDrawMirrorX;
  else
    p.flags &= ~static_cast<uint32_t>(engine::kDrawMirrorX);
}

}  // namespace

void tGirl::UpdateSprites() {
  // Must come before AttachSpeech below, which reads the speechPosition set here.
  PlaceSpeech();
  const zuVec2 drawScale = GetDrawScale();
  engine::TFloatColor color = tint;
  // The actor's alpha replaces whatever alpha the tint holds.
  color.a = alpha;
  // The light is sampled at one point, the actor's position, so the whole sprite takes a single
  // shade. Channels multiply: a tint of 0.8 under a light of 0.5 gives 0.4, and the light's alpha
  // fades the actor too.
  if (Has(*this, AFLAG::AFLAG_USE_LIGHTMAP) && scene) {
    const engine::TFloatColor light = engine::UnpackColor(scene->LightmapAt(position.x, position.y));
    color.r *= light.r;
    color.g *= light.g;
    color.b *= light.b;
    color.a *= light.a;
  }
  engine::TMatrix3 shear;
  shear.m[0][1] += shearX;
  shear.m[1][0] += shearY;
  const bool mirrorAll = GetCheatToggles().actorDebug;

  if (animSprite) {
    PushInto(*animSprite, position.x, position.y, color, drawScale, rotation, shear);
    // The inequality works as an exclusive or: with the debug toggle on, flipped actors draw
    // unflipped and the others mirrored.
    SetMirror(animSprite->GetDrawParams(), (flipped != 0) != mirrorAll);
  }
  if (Has(*this, AFLAG::AFLAG_TEXT_ON_ACTOR)) {
    // Text on the actor needs a still sprite to hang from. One without a texture is made the first
    // time, and later frames find it again.
    if (!imageSprite) {
      // With no grey source left, RebuildTextures cannot put a picture on this carrier.
      imageTexture.reset();
      imageSprite = engine::TSprite::Create(depthValue);
      imageSprite->GetDrawParams().SetPosition(0, 0, 1.0f);
      if (std::shared_ptr<engine::TSprite> parent = GetParentLayer()) parent->AddChild(imageSprite);
    }
    AttachSpeech(imageSprite ? imageSprite : animSprite);
  }
  if (imageSprite) {
    // A still image hangs by its top-left corner, so the unscaled hotspot is taken off: position
    // (200, 300) with hotspot (40, 120) gives (160, 180).
    const zuVec2 at = position - hotspot;
    PushInto(*imageSprite, at.x, at.y, color, drawScale, rotation, shear);
    // Set here as well because a carrier made above has not been through the setup that loaded
    // images get.
    imageSprite->GetDrawParams().flags |= engine::kDrawExplicit;
    SetMirror(imageSprite->GetDrawParams(), (flipped != 0) != mirrorAll);
  }
}

void tGirl::AttachSpeech(const std::shared_ptr<engine::TSprite>& sprite) {
  if (!sprite) return;
  if (bubbleSprite) {
    // PlaceSpeech puts a shown bubble back on its own high layer, so the layers under the carrier
    // are set again on each pass: 1 for the bubble, 2 for the text.
    bubbleSprite->SetLayer(1);
    sprite->AddChild(bubbleSprite);
  }
  if (!speechText) return;
  const engine::TVec2 origin = speechText->GetOrigin();
  const float x = origin.x + speechPosition.x, y = origin.y + speechPosition.y;
  speechText->GetDrawParams().SetPosition(x, y);
  speechText->GetDrawParams().flags |= engine::kDrawExplicit;
  // The copy baked by AltTextToImage, if there is one, is shown instead of the live text; both
  // receive the same position.
  engine::TSprite& shown = altTextSprite ? *altTextSprite : *speechText;
  shown.SetLayer(2);
  sprite->AddChild(altTextSprite ? altTextSprite : std::static_pointer_cast<engine::TSprite>(speechText));
  shown.GetDrawParams().SetPosition(x, y);
}

bool tGirl::DrawSpeech() {
  // Speech hung on a sprite or baked into the image is drawn with that sprite, and a second draw
  // here would double it. The return value is the background flag on every path, drawn or not.
  if (Has(*this, AFLAG::AFLAG_TEXT_ON_ACTOR) || !speechText || hasTextImage) return backgroundLine;
  if (bubbleSprite) bubbleSprite->Draw(engine::TDrawParams{}, -1);
  // Taken from the live text even when the baked copy is drawn, so the copy follows the angle
  // PlaceSpeech set.
  engine::TDrawParams params = speechText->GetDrawParams();
  const engine::TVec2 origin = speechText->GetOrigin();
  params.SetPosition(origin.x + speechPosition.x, origin.y + speechPosition.y);
  params.flags |= engine::kDrawExplicit;
  if (backgroundLine) params.alpha = BGVoxTextAlpha();
  engine::TSprite& shown = altTextSprite ? *altTextSprite : *speechText;
  shown.SetDrawParams(params);
  shown.Draw(engine::TDrawParams{}, -1);
  if (IsCheatMode() && GetCheatToggles().actorIndex == 1) DrawSpeechDebug();
  return backgroundLine;
}

void tGirl::DrawSpeechDebug() {
  engine::TRenderer* r = engine::TRenderer::GetInstance();
  if (!r || !speechText) return;
  const float x0 = speechPosition.x, y0 = speechPosition.y;
  const float x1 = x0 + static_cast<float>(speechText->GetWidth()), y1 = y0 + static_cast<float>(speechText->GetHeight());
  // The first corner is repeated as the fifth vertex to close the strip.
  const engine::TVertex box[5] = {{x0, y0, 0, kDebugMagenta, 0, 0}, {x1, y0, 0, kDebugMagenta, 0, 0},
                                  {x1, y1, 0, kDebugMagenta, 0, 0}, {x0, y1, 0, kDebugMagenta, 0, 0},
                                  {x0, y0, 0, kDebugMagenta, 0, 0}};
  SetRenderTexture(nullptr);
  r->DrawVertices(engine::kPrimLineStrip, box, 5);
  if (saySpec.bubble == 0) return;
  const zuVec2 at = GetScreenPosition();
  const engine::TVertex line[2] = {{at.x, at.y, 0, kDebugMagenta, 0, 0},
                                   {mouthPoint.x, mouthPoint.y, 0, kDebugMagenta, 0, 0}};
  r->DrawVertices(engine::kPrimLineStrip, line, 2);
}

void tGirl::UpdateHoverLink(const zuVec2& point) {
  if (!speechText || !scene || scene->conversationActor != this) return;
  // The text's box has its top-left at the speech position (its origin is drawn at origin + position).
  const zuVec2 local = point - speechPosition;
  // Floor matters left of and above the text: a bare cast would turn -0.5 into 0 and count a point
  // outside the box as its first column.
  speechText->UpdateHoverLink(engine::TPoint{static_cast<int>(std::floor(local.x)), static_cast<int>(std::floor(local.y))});
}

void tGirl::DrawZone() {
  if (!zone) return;
  zone->SetOffset(-hotspot);
  // With the flag set, the zone keeps the scale it already has.
  if (!Has(*this, AFLAG::AFLAG_HALO_NO_SCALE)) zone->SetScale(GetDrawScale());
  const zuVec2 at = GetScreenPosition();
  // The cheat view marks labelled vertices; the SPACE halo is what players see, so it shows none.
  if (IsCheatMode() && GetCheatToggles().zoneOutlines != 0)
    zone->DrawDebug(at, rotation, true);
  else if (IsSpaceHeld() && !IsCursorInactive())
    zone->DrawDebugHalo(at, rotation, false);
}

void tGirl::SetDepthValue(int value) {
  if (value != depthValue) {
    if (scene) scene->SetActorOrderDirty();
    depthValue = value;
  }
  // Checked even when the value is unchanged, since a sprite's layer can differ from the actor's
  // depth.
  if (imageSprite && imageSprite->GetLayer() != value) imageSprite->SetLayer(value);
  if (animSprite && animSprite->GetLayer() != value) animSprite->SetLayer(value);
}

void tGirl::SetDepthMode(int mode) {
  if (mode == static_cast<int>(DEPTH::DEPTH_BACKMOST)) SetDepthValue(0);
  if (mode == static_cast<int>(DEPTH::DEPTH_FRONTMOST)) SetDepthValue(600);
  // GetParentLayer depends on depthMode, so the old parent has to be read before the assignment
  // and the new one after it.
  const std::shared_ptr<engine::TSprite> before = GetParentLayer();
  depthMode = mode;
  const std::shared_ptr<engine::TSprite> after = GetParentLayer();
  if (before == after) return;
  if (imageSprite) {
    // The actor's own pointer keeps the sprite alive while it is detached. If the new mode has no
    // parent layer, it stays detached.
    imageSprite->RemoveFromParent();
    if (after) after->AddChild(imageSprite);
  }
  if (animSprite) {
    animSprite->RemoveFromParent();
    if (after) after->AddChild(animSprite);
  }
}
