#pragma once
// SDL2_ttf, opened with dlopen when the first font is wanted: the library and
// FreeType, HarfBuzz and GLib behind it take a couple of milliseconds to map,
// and a run that shows no text never pays for them.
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

// The library's functions, loading it the first time; null with the reason
// when the library or one of its functions is missing.
const TTextLibrary* OpenTextLibrary(std::string& why);
// The library when someone opened it already, else null (never loads).
const TTextLibrary* OpenedTextLibrary();

}  // namespace engine
