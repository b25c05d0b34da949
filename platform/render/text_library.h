#pragma once
// SDL2_ttf, opened with dlopen on a thread of its own as soon as the game starts:
// the library and FreeType, HarfBuzz and GLib behind it take a couple of
// milliseconds to map, which overlap SDL bringing up the window instead of
// delaying the first line of main. Nothing needs a font before the first layout.
#include <SDL_ttf.h>

#include <string>

namespace engine {

struct TTextLibrary {
  decltype(&::TTF_Init) Init;
  decltype(&::TTF_WasInit) WasInit;
  decltype(&::TTF_Quit) Quit;
  decltype(&::SDL_GetError) GetError;  // SDL_ttf reports through SDL's error
  decltype(&::TTF_OpenFontRW) OpenFontRW;
  decltype(&::TTF_CloseFont) CloseFont;
  decltype(&::TTF_FontHeight) FontHeight;
  decltype(&::TTF_FontLineSkip) FontLineSkip;
  decltype(&::TTF_SizeUTF8) SizeUTF8;
  decltype(&::TTF_RenderUTF8_Blended) RenderUTF8_Blended;
};

// Starts opening the library in the background (once; later calls do nothing).
void PreloadTextLibrary();
// While one lives, the background open waits: no thread can start while the
// loader maps the library, so whoever still starts threads holds it back.
class TTextLibraryHold {
 public:
  TTextLibraryHold();
  ~TTextLibraryHold();
  TTextLibraryHold(const TTextLibraryHold&) = delete;
  TTextLibraryHold& operator=(const TTextLibraryHold&) = delete;
};
// The library's functions, waiting for the background open if it still runs; null
// with the reason when the library or one of its functions is missing.
const TTextLibrary* OpenTextLibrary(std::string& why);
// The library when someone opened it already, else null (never waits or loads).
const TTextLibrary* OpenedTextLibrary();

}  // namespace engine
