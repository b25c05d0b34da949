#pragma once
// PNG (8-bit RGB and RGBA) and baseline colour JPEG files decoded with libpng and
// libjpeg straight into ARGB32 pixels, the layout textures keep: one decode, no
// intermediate surface and no conversion pass. Every other kind of file (palettes,
// grey, 16-bit, transparency chunks, other formats) is left to SDL_image.
#include <cstdint>
#include <string>

#include "platform/render/pixel_buffer.h"

namespace engine {

// The largest picture any loader builds: 32768 pixels a side and 2^28 pixels (1 GiB) in all.
bool PictureSizeAllowed(uint64_t width, uint64_t height);

// The kinds of picture file the game reads, known by their first bytes (TGA, which
// has no signature, by its file name).
enum class TImageKind { kPng, kJpeg, kBmp, kTga, kOther };
TImageKind ImageKindOf(const std::string& bytes, const std::string& fileName);
// For a BMP or TGA file: whether the size its header declares is allowed (why says
// what is wrong when not). The PNG and JPEG headers are read by the decoder below.
bool DeclaredSizeAllowed(const std::string& bytes, TImageKind kind, std::string& why);

struct TDecodedImage {
  int width = 0;
  int height = 0;
  bool alpha = false;  // the file has an alpha channel
  TPixelBuffer pixels;
};

enum class TDecodeResult {
  kDone,     // out holds the picture
  kNotMine,  // another decoder must try (out untouched)
  kFailed,   // a PNG or JPEG that is damaged or declares a picture too large; why says how
};

// On kDone, why may hold a note on damage the decoder read around (a JPEG cut short).
TDecodeResult DecodeImageDirect(const std::string& bytes, TDecodedImage& out, std::string& why);

}  // namespace engine
