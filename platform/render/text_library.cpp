/*
 * Loads SDL2_ttf once and hands out its table of functions. OpenTextLibrary does the loading and
 * remembers the outcome, failure included; OpenedTextLibrary only looks at that outcome, so it
 * gives null until the other has been called.
 */
#include "platform/render/text_library.h"

#include "platform/shared_library.h"

namespace engine {

namespace {
using Loaded = TLoadedLibrary<TTextLibrary>;

template <typename F>
bool Bind(void* lib, const char* name, F& out, std::string& why) {
  return BindSymbol(lib, "SDL2_ttf", name, out, why);
}

Loaded Load() {
  Loaded l;
  void* lib = OpenSharedLibrary({"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"}, "SDL2_ttf", l.why);
  if (!lib) return l;
  TTextLibrary& a = l.api;
  a.GetError = &::SDL_GetError;
  // The chain stops at the first missing symbol, so ok means that each pointer in the table is
  // set.
  l.ok = Bind(lib, "TTF_Init", a.Init, l.why) && Bind(lib, "TTF_WasInit", a.WasInit, l.why) &&
         Bind(lib, "TTF_Quit", a.Quit, l.why) && Bind(lib, "TTF_OpenFontRW", a.OpenFontRW, l.why) &&
         Bind(lib, "TTF_CloseFont", a.CloseFont, l.why) &&
         Bind(lib, "TTF_FontHeight", a.FontHeight, l.why) &&
         Bind(lib, "TTF_FontLineSkip", a.FontLineSkip, l.why) && Bind(lib, "TTF_SizeUTF8", a.SizeUTF8, l.why) &&
         Bind(lib, "TTF_RenderUTF8_Blended", a.RenderUTF8_Blended, l.why);
  // Never closed: fonts closed at exit still call into it.
  return l;
}

// Points at the static inside OpenTextLibrary once that has run.
const Loaded* g_loaded = nullptr;
}  // namespace

const TTextLibrary* OpenTextLibrary(std::string& why) {
  static const Loaded loaded = Load();
  g_loaded = &loaded;
  return LoadedApi(loaded, why);
}

const TTextLibrary* OpenedTextLibrary() { return g_loaded && g_loaded->ok ? &g_loaded->api : nullptr; }

}  // namespace engine
