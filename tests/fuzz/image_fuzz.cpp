// libFuzzer target: the picture loader (our PNG and JPEG decoding, SDL_image for the
// rest) must decode or refuse any bytes; whatever a header declares, it never asks
// for more memory than a picture of the largest texture size, and what it decodes
// has the size it says.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/render/texture.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
std::filesystem::path gDir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gDir = garvo_fuzz::ScratchDir("image");
  garvo_fuzz::StartFiles(gDir, gDir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  garvo_fuzz::WriteFile(gDir / "fuzz.png", data, size);
  std::string why;
  std::shared_ptr<engine::TTexture> t = engine::TTexture::Load("fuzz", &why);
  if (!t) {
    if (why.empty()) __builtin_trap();  // a refusal says why
    return 0;
  }
  const int w = t->GetWidth(), h = t->GetHeight();
  if (w <= 0 || h <= 0) __builtin_trap();
  int pitch = 0;
  if (const uint32_t* p = t->Lock(1, &pitch)) {
    volatile uint32_t last = p[static_cast<size_t>(h - 1) * pitch + (w - 1)];  // the last pixel is there
    (void)last;
    t->Unlock();
  }
  return 0;
}
