// libFuzzer target: the animation and atlas loader must load or refuse any bytes; a
// loaded file's frames and animations must answer every query and play on a sprite
// at any time without faults. Frames cut "sheet" (37 x 23 pixels) or name their own image.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/clock.h"
#include "platform/render/animated_sprite.h"
#include "platform/render/animated_texture.h"
#include "platform/render/texture.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
std::filesystem::path gDir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gDir = garvo_fuzz::ScratchDir("anim");
  std::filesystem::copy_file(GARVO_FUZZ_DATA "/images/rgba.png", gDir / "sheet.png");
  std::filesystem::copy_file(GARVO_FUZZ_DATA "/images/photo.jpg", gDir / "photo.jpg");
  garvo_fuzz::StartFiles(gDir, gDir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  garvo_fuzz::WriteFile(gDir / "fuzz.xml", data, size);
  std::shared_ptr<engine::TAnimatedTexture> anim = engine::TAnimatedTexture::Load("fuzz");
  if (!anim) return 0;
  if (!anim->EnsureLoaded()) __builtin_trap();  // what loads has frames
  for (int i = -1; i <= anim->GetFrameCount(); ++i) {
    anim->GetFrameRect(i);
    if (const engine::TAnimFrame* f = anim->GetFrame(i)) {
      if (!f->texture || f->source.right > f->texture->GetWidth() || f->source.bottom > f->texture->GetHeight())
        __builtin_trap();  // a frame lies inside its image
      if (anim->FindFrame(f->name) < 0) __builtin_trap();
    }
  }
  auto clock = engine::TClock::Create();
  auto sprite = engine::TAnimatedSprite::Create();
  sprite->SetClock(clock);
  sprite->SetAnimation(anim);
  for (int i = 0; i < anim->GetAnimationCount() && i < 16; ++i) {
    const engine::TAnimation* a = anim->GetAnimation(i);
    if (!a || !sprite->Play(a->name)) __builtin_trap();
    for (int ms : {0, 1, 99, 100000, 2000000000}) {
      clock->SetTime(ms);
      const int frame = sprite->GetFrame();
      if (frame < 0 || frame >= anim->GetFrameCount()) __builtin_trap();  // plays only frames it has
      sprite->IsAnimating(-1);
    }
    clock->SetTime(0);
  }
  return 0;
}
