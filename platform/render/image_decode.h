#pragma once
// PNG (8-bit RGB and RGBA) and baseline colour JPEG files decoded with libpng and
// libjpeg straight into ARGB32 pixels, the layout textures keep: one decode, no
// intermediate surface and no conversion pass. Every other kind of file (palettes,
// grey, 16-bit, transparency chunks, other formats) is left to SDL_image.
#include <string>

#include "platform/render/pixel_buffer.h"

namespace engine {

struct TDecodedImage {
  int width = 0;
  int height = 0;
  bool alpha = false;  // the file has an alpha channel
  TPixelBuffer pixels;
};

enum class TDecodeResult {
  kDone,     // out holds the picture
  kNotMine,  // another decoder must try (out untouched)
  kFailed,   // a file of ours that is damaged; why says how
};

// On kDone, why may hold a note on damage the decoder read around (a JPEG cut short).
TDecodeResult DecodeImageDirect(const std::string& bytes, TDecodedImage& out, std::string& why);

}  // namespace engine
