// An actor's still image, grey copies, text images and their rebuild after
// the renderer lost its textures.
#include <algorithm>
#include <vector>

#include "framework/asset_cache.h"
#include "framework/render_helpers.h"
#include "framework/vocabulary.h"
#include "platform/log.h"
#include "platform/render/animated_sprite.h"
#include "platform/render/animated_texture.h"
#include "platform/render/render_scopes.h"
#include "platform/render/renderer.h"
#include "platform/render/text_sprite.h"
#include "platform/render/texture.h"
#include "runtime/actor/actor.h"
#include "runtime/actor/poly_sprite.h"
#include "runtime/scene/scene.h"
#include "runtime/game/game_hud.h"

namespace {

bool Has(const tGirl& g, AFLAG f) { return g.HasFlag(static_cast<uint32_t>(f)); }

// Still images carry the explicit-origin flag: their top-left sits at the draw position.
void PlaceStill(engine::TSprite& s, int layer) {
  engine::TDrawParams& p = s.GetDrawParams();
  // The position is a placeholder; UpdateSprites writes the real one from the actor's position and
  // hotspot.
  p.SetPosition(0, 0, 1.0f);
  p.sourceRect = engine::TIntRect{};
  p.flags |= engine::kDrawExplicit;
  s.SetLayer(layer);
}

// Renders a text sprite into a texture made as a render target, at pos, scale 1.
// The text's own parameters are kept: the speech placement owns them.
void RenderText(engine::TTextSprite& text, const std::shared_ptr<engine::TTexture>& target, engine::TVec2 pos,
                bool outline) {
  engine::TRenderer* r = engine::TRenderer::GetInstance();
  // If the target cannot be opened, the texture stays transparent, as both callers clear it
  // beforehand.
  if (!r || !r->BeginRenderTarget(target)) return;
  {
    // The extra braces end this 2D block before EndRenderTarget below, which runs even when the
    // block failed to open.
    engine::TBegin2d block;
    if (block) {
      const engine::TDrawParams saved = text.GetDrawParams();
      engine::TDrawParams& p = text.GetDrawParams();
      p.SetScale(1, 1);
      p.SetPosition(pos.x, pos.y);
      text.Draw(engine::TDrawParams{}, -1);
      text.SetDrawParams(saved);
      if (outline) {
        // Lines run through the last pixel row and column, hence the minus one: a 110 pixel wide
        // image gets its right edge at 109.
        const float w = static_cast<float>(target->GetWidth() - 1), h = static_cast<float>(target->GetHeight() - 1);
        const engine::TPackedColor black = 0xff000000u;
        const engine::TVertex v[5] = {{0, 0, 0, black, 0, 0}, {w, 0, 0, black, 0, 0}, {w, h, 0, black, 0, 0},
                                      {0, h, 0, black, 0, 0}, {0, 0, 0, black, 0, 0}};
        SetRenderTexture(nullptr);
        r->DrawVertices(engine::kPrimLineStrip, v, 5);
      }
    }
  }
  r->EndRenderTarget();
}

// Just the flags are copied; position, scale and rotation stay at their defaults, so the measured
// size does not depend on how the speech is currently placed.
engine::TIntRect TextBoundsAtScaleOne(const engine::TTextSprite& text) {
  engine::TDrawParams unit;
  unit.flags = text.GetDrawParams().flags;
  return text.GetTextBounds(unit);
}

}  // namespace

// Returns null for a null texture or when either lock fails, so callers must accept a sprite
// without a picture.
std::shared_ptr<engine::TTexture> MakeGreyTexture(const std::shared_ptr<engine::TTexture>& texture) {
  if (!texture) return nullptr;
  const int w = texture->GetWidth(), h = texture->GetHeight();
  std::shared_ptr<engine::TTexture> grey = engine::TTexture::Create(w, h, texture->GetFormatFlags(), false);
  int srcPitch = 0, dstPitch = 0;
  const uint32_t* src = texture->Lock(engine::kLockRead, &srcPitch);
  // The copy is locked only once the source is readable, so on failure the source is the one lock
  // that may need releasing.
  uint32_t* dst = src ? grey->Lock(engine::kLockWriteDiscard, &dstPitch) : nullptr;
  if (!src || !dst) {
    if (src) texture->Unlock();
    engine::Log("MakeGreyTexture: cannot read or write the pixels of %s", texture->GetName().c_str());
    return nullptr;
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The pitch indexes 32-bit pixels, not bytes, and may be larger than the width.
      const uint32_t p = src[y * srcPitch + x];
      // A plain mean of the three channels, rounded down, with alpha kept: 0x80ff8000 has 255, 128
      // and 0, which give 127, so the result is 0x807f7f7f.
      const uint32_t v = (((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255)) / 3;
      dst[y * dstPitch + x] = (p & 0xff000000u) | v << 16 | v << 8 | v;
    }
  }
  grey->Unlock();
  texture->Unlock();
  return grey;
}

void tGirl::DropImage() {
  if (imageSprite) {
    // A text image sprite points back at this actor. Another holder may keep the sprite alive
    // after the reset, so the link is cut first.
    if (auto* poly = dynamic_cast<TPolySprite*>(imageSprite.get())) poly->ClearOwner();
    imageSprite->RemoveFromParent();
    imageSprite.reset();
  }
  imageTexture.reset();
}

void tGirl::LoadImage(const std::string& image) {
  DropImage();
  // An empty name therefore just removes the still image; an animation stays.
  if (image.empty()) return;
  if (scene && scene->HasAtlasFrame(image)) {
    // An atlas frame is shown through the animated sprite, so no still sprite exists on this path.
    // The setup has to come first because animSprite is dereferenced right after it.
    SetupAnimSprite();
    scene->ApplyAtlasFrame(*animSprite, image);
    animFile = image;
    animSprite->GetDrawParams().SetPosition(position.x, position.y, 1.0f);
    return;
  }
  imageTexture.reset();
  imageSprite = engine::TSprite::Create(depthValue);
  std::shared_ptr<engine::TTexture> texture =
      tAssetCache::GetInstance().GetImage(scene ? scene->ResolvePath(image) : image);
  if (Has(*this, AFLAG::AFLAG_TURN_GREY) && texture) {
    // The coloured original is kept so RebuildTextures can make the grey copy again. Without the
    // flag imageTexture stays null and that step is skipped.
    imageTexture = texture;
    texture = MakeGreyTexture(texture);
  }
  // The texture may be null here, after a failed load or grey copy; HasGraphics then answers
  // false.
  imageSprite->SetTexture(texture);
  PlaceStill(*imageSprite, depthValue);
  if (std::shared_ptr<engine::TSprite> parent = GetParentLayer()) parent->AddChild(imageSprite);
}

void tGirl::TextToImage(int paddingX, int paddingY) {
  if (!speechText) return;
  hasTextImage = true;
  // Kept with hasTextImage so RebuildTextures can repeat this call with the same padding.
  textImagePadding = zuVec2(static_cast<float>(paddingX), static_cast<float>(paddingY));
  // Padding is the total per axis, not per side. Bounds of (0, 0) to (100, 20) with padding 10 and
  // 6 make a 110 by 26 image; the centres (55, 13) and (50, 10) then put the text at (5, 3).
  const engine::TIntRect bounds = TextBoundsAtScaleOne(*speechText);
  // A texture needs a pixel at least, whatever the padding says.
  const int w = std::max(1, paddingX + bounds.Width()), h = std::max(1, paddingY + bounds.Height());
  std::shared_ptr<engine::TTexture> texture = engine::TTexture::Create(w, h, engine::kTextureHasAlpha, true);
  ClearTexture(texture, engine::TFloatColor{0, 0, 0, 0});
  // The text's rectangle is centred in the image whatever its alignment in its box
  // (for centred text this is the sprite at the image's integer centre).
  const int cx = (bounds.left + bounds.right) / 2, cy = (bounds.top + bounds.bottom) / 2;
  RenderText(*speechText, texture, {static_cast<float>(w / 2 - cx), static_cast<float>(h / 2 - cy)},
             GetCheatToggles().actorIndex == 1);

  // The new image replaces both the animation and the old still image. The text was rendered
  // beforehand from speechText, which is separate from either.
  DropAnim();
  DropImage();
  imageTexture.reset();
  // This sprite receives the actor as its owner, which is why DropImage has to clear that link.
  imageSprite = TPolySprite::Create(this, depthValue);
  imageSprite->SetTexture(texture);
  PlaceStill(*imageSprite, depthValue);
  if (std::shared_ptr<engine::TSprite> parent = GetParentLayer()) parent->AddChild(imageSprite);
}

void tGirl::AltTextToImage() {
  if (!speechText) return;
  const engine::TIntRect bounds = TextBoundsAtScaleOne(*speechText);
  // Empty text still gets a one-pixel texture. The size also decides whether the present texture
  // can be reused.
  const int w = std::max(1, bounds.Width()), h = std::max(1, bounds.Height());
  if (!altTextTexture || altTextTexture->GetWidth() != w || altTextTexture->GetHeight() != h)
    altTextTexture = engine::TTexture::Create(w, h, engine::kTextureHasAlpha, true);
  // A reused texture still holds the previous text.
  ClearTexture(altTextTexture, engine::TFloatColor{0, 0, 0, 0});
  // The text's rectangle at the texture's top-left (for top-left aligned text: the sprite at its origin).
  RenderText(*speechText, altTextTexture,
             {static_cast<float>(-bounds.left), static_cast<float>(-bounds.top)}, false);
  if (!altTextSprite) altTextSprite = engine::TSprite::Create(depthValue);
  altTextSprite->SetTexture(altTextTexture);
  // Gives the copy the text's current parameters; AttachSpeech and DrawSpeech set its position
  // again when it is shown.
  altTextSprite->SetDrawParams(speechText->GetDrawParams());
  altTextSprite->SetLayer(depthValue);
}

void tGirl::RebuildTextures() {
  // TextToImage goes through DropImage, which clears imageTexture, so the grey step below cannot
  // overwrite the fresh text image.
  if (hasTextImage) TextToImage(static_cast<int>(textImagePadding.x), static_cast<int>(textImagePadding.y));
  if (altTextSprite) AltTextToImage();
  // Works from the kept original, never from the grey copy whose pixels may be gone.
  if (imageTexture && imageSprite) imageSprite->SetTexture(MakeGreyTexture(imageTexture));
}

zuVec2 tGirl::GetImageSize() const {
  // The still image wins over the animation, but one without a texture is passed over. Sizes are
  // in texture pixels, without the actor's scale.
  if (imageSprite && imageSprite->GetTexture())
    return zuVec2(static_cast<float>(imageSprite->GetTexture()->GetWidth()),
                  static_cast<float>(imageSprite->GetTexture()->GetHeight()));
  if (animSprite && animSprite->GetAnimation()) {
    // Measured for the frame now showing, so the size can change as the animation plays.
    const engine::TIntRect r = animSprite->GetAnimation()->GetFrameRect(animSprite->GetFrame());
    return zuVec2(static_cast<float>(r.Width()), static_cast<float>(r.Height()));
  }
  return zuVec2(0, 0);
}

bool tGirl::HasGraphics() const {
  // A still sprite decides alone: without a texture the answer is false even if an animation is
  // loaded, unlike GetImageSize, which goes on to the animation.
  if (imageSprite) return imageSprite->GetTexture() != nullptr;
  return animSprite && animSprite->GetAnimation();
}

void tGirl::DrawPolySprite(engine::TSprite& sprite, const engine::TDrawParams& parent, int depth) {
  // Without a texture the quad is skipped, but the children below are still drawn.
  if (const std::shared_ptr<engine::TTexture>& texture = sprite.GetTexture()) {
    engine::TRenderer* r = engine::TRenderer::GetInstance();
    if (r) {
      // The parent transform already holds the camera for world actors: the
      // position goes in as it is, so the image is not shifted twice.
      const int a = std::clamp(static_cast<int>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f), 0, 255);
      // White with the actor's alpha leaves the texture's colours alone; an alpha of 0.5 becomes
      // 127.
      const engine::TPackedColor color = static_cast<uint32_t>(a) << 24 | 0x00ffffffu;
      // The order fits a triangle strip: top-left, top-right, bottom-left, bottom-right. The
      // polygon's points must be stored in the same order or the image twists.
      const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
      engine::TVertex v[4];
      for (int i = 0; i < 4; ++i) {
        // Corners are scaled, then moved, then put through the parent: a corner at (10, 0) with
        // scale 2 and position (100, 50) enters the parent transform as (120, 50). The sprite's
        // own transform has no part in the quad.
        const engine::TVec2 c =
            parent.transform.Apply({polygon[i].x * scale.x + position.x, polygon[i].y * scale.y + position.y});
        v[i] = {c.x, c.y, 1.0f, color, uv[i][0], uv[i][1]};
      }
      SetRenderTexture(texture);
      SetRenderBlendMode(engine::kBlendNormal);
      r->DrawVertices(engine::kPrimTriangleStrip, v, 4);
      // Unbound so that later untextured drawing does not pick up this image.
      SetRenderTexture(nullptr);
    }
  }
  // Speech hung on the text image (text on the actor) draws with it.
  if (depth == 0) return;
  const engine::TDrawParams combined = engine::TSprite::Combine(sprite.GetDrawParams(), parent);
  // The loop runs over a copy of the list, so a child that changes the sprite's children while
  // drawing cannot invalidate it, and the copied pointers keep each child alive.
  for (const auto& child : std::vector<std::shared_ptr<engine::TSprite>>(sprite.GetChildren()))
    child->Draw(combined, depth < 0 ? -1 : depth - 1);
}
