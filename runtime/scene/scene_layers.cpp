// Background layers, atlases and the lightmap of a scene.
#include <algorithm>
#include <cmath>

#include "framework/asset_cache.h"
#include "framework/atlas_image.h"
#include "framework/tiled_image.h"
#include "platform/log.h"
#include "platform/render/animated_sprite.h"
#include "platform/render/animated_texture.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "runtime/game/game_hud.h"
#include "runtime/scene/scene.h"

namespace {

// Fills a scene with background pictures and answers light queries. AddLayer looks for a picture
// as a frame of the loaded atlases and falls back to an image file, so atlases must be loaded
// before the layers that use them; either way worldExtent grows to take the picture in.
// LoadLightmap copies the pixels into memory of the scene, and LightmapAt reads that copy without
// touching the texture again.
engine::TIntRect Union(const engine::TIntRect& a, const engine::TIntRect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

const tAtlasImageSource& AtlasImageSourceForScenes() {
  // Whatever scene is the main one when an atlas image asks.
  struct Answer final : tAtlasImageSource {
    bool ApplyAtlasFrame(engine::TAnimatedSprite& sprite, const std::string& frame) const override {
      tScene* main = GetMainScene();
      return main && main->ApplyAtlasFrame(sprite, frame);
    }
    zuVec2 HUDOffset() const override { return GetHUDOffset(); }
  };
  // One object for the whole run; it asks for the main scene at the call, so the reference stays
  // good across scene changes.
  static const Answer answer;
  return answer;
}

// The two special codes are -1 for 600 and -2 for 0; other numbers, -3 among them, pass through
// unchanged.
int tScene::MapLayerNumber(int number) {
  if (number == -1) return 600;
  if (number == -2) return 0;
  return number;
}

bool tScene::AddLayer(const std::string& path, int layerNumber, int blend) {
  const int layer = MapLayerNumber(layerNumber);
  for (const auto& atlas : atlases) {
    const int frame = FindAtlasFrame(atlas, path);
    if (frame < 0) continue;
    atlas->SetFrame(frame);
    // For example, {0, 0, 800, 600} joined with {700, -50, 1000, 400} gives {0, -50, 1000, 600}.
    worldExtent = Union(worldExtent, atlas->GetFrameRect(frame));
    std::shared_ptr<engine::TAnimatedSprite> sprite = engine::TAnimatedSprite::Create(layer);
    sprite->SetAnimation(atlas);
    sprite->SetFrame(frame);
    sprite->SetDrawParams(engine::TDrawParams{});
    if (worldSprite) worldSprite->AddChild(sprite);
    return true;
  }
  auto image = std::make_unique<tTiledImage>();
  image->SetBlendMode(blend);
  const std::string resolved = ResolvePath(path);
  // A failed load returns before the extent and the layer list are touched.
  if (!image->Load(resolved, layer)) {
    engine::Log("tScene::AddLayer: no atlas frame or image \"%s\" in scene %s", resolved.c_str(), name.c_str());
    return false;
  }
  worldExtent = Union(worldExtent, image->GetRect());
  image->AttachTo(worldSprite);
  layers.push_back(std::move(image));
  return true;
}

bool tScene::HasAtlasFrame(const std::string& frameName) const {
  for (const auto& atlas : atlases)
    if (FindAtlasFrame(atlas, frameName) >= 0) return true;
  return false;
}

bool tScene::ApplyAtlasFrame(engine::TAnimatedSprite& sprite, const std::string& frameName) {
  for (const auto& atlas : atlases) {
    const int frame = FindAtlasFrame(atlas, frameName);
    if (frame < 0) continue;
    atlas->SetFrame(frame);
    sprite.SetAnimation(atlas);
    sprite.SetFrame(frame);
    return true;
  }
  return false;
}

// Answers 0 on success and 1 on failure. The old map goes first, so after a failure LightmapAt
// answers 0xffffffff.
int tScene::LoadLightmap(const std::string& lightmapName) {
  lightmap.reset();
  lightmapWidth = lightmapHeight = 0;
  const std::string path = ResolvePath(lightmapName);
  std::shared_ptr<engine::TTexture> image = tAssetCache::GetInstance().GetImage(path, "?simple");
  if (!image) return 1;  // the asset map logged the file
  int pitch = 0;
  const uint32_t* pixels = image->Lock(engine::kLockRead, &pitch);
  if (!pixels) {
    engine::Log("tScene::LoadLightmap: cannot read the pixels of %s", path.c_str());
    return 1;
  }
  const int w = image->GetWidth(), h = image->GetHeight();
  lightmap = std::make_unique<uint32_t[]>(static_cast<size_t>(w) * static_cast<size_t>(h));
  // Copied row by row because a locked row may be longer than the picture: with w = 100 and pitch
  // = 128, row 2 is read from 256 and written at 200.
  for (int y = 0; y < h; ++y) std::copy(pixels + y * pitch, pixels + y * pitch + w, lightmap.get() + y * w);
  image->Unlock();
  lightmapWidth = w;
  lightmapHeight = h;
  return 0;
}

uint32_t tScene::LightmapAt(float x, float y) const {
  if (!lightmap || lightmapWidth <= 0 || lightmapHeight <= 0) return 0xffffffffu;
  // Clamped as floats first: a point far outside (or not a number) must not overflow the cast.
  auto index = [](float v, int size) {
    if (!(v > 0.0f)) return 0;
    if (v >= static_cast<float>(size - 1)) return size - 1;
    return static_cast<int>(v);
  };
  // With a width of 100, x = 42.7 gives column 42, 250 gives 99, and -5 or NaN gives 0.
  const int col = index(x, lightmapWidth), row = index(y, lightmapHeight);
  return lightmap[static_cast<size_t>(row) * static_cast<size_t>(lightmapWidth) + static_cast<size_t>(col)];
}
