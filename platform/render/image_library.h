#pragma once
// SDL_image, opened the first time a picture needs it: PNG and JPEG files decode
// without it (image_decode.h), so a run whose pictures are all of those never
// loads it and the TIFF and WebP libraries behind it. Screenshots use it too.
#include <SDL_image.h>

#include <string>

namespace engine {

// One loader per kind of picture the game reads: SDL_image's own guess would also
// take SVG, TIFF, XCF and a dozen more, each with its own parser and sizes.
struct TImageLibrary {
  decltype(&::IMG_LoadPNG_RW) LoadPNG_RW;
  decltype(&::IMG_LoadJPG_RW) LoadJPG_RW;
  decltype(&::IMG_LoadBMP_RW) LoadBMP_RW;
  decltype(&::IMG_LoadTGA_RW) LoadTGA_RW;
  decltype(&::IMG_SavePNG) SavePNG;
};

// The library's functions (started with PNG and JPEG support), or null with the reason.
const TImageLibrary* OpenImageLibrary(std::string& why);
// Ends what OpenImageLibrary started (the engine stops); the next open starts it again.
void StopImageLibrary();

}  // namespace engine
