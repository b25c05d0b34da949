/*
 * Opens SDL_image at run time, binds the functions the engine uses and hands them out as one
 * table. The loading happens once per process and its outcome, good or bad, is kept; only the
 * library's own start and stop repeat.
 */
#include "platform/render/image_library.h"

#include "platform/shared_library.h"

namespace engine {

namespace {
struct Loaded {
  TImageLibrary api{};
  decltype(&::IMG_Init) init = nullptr;
  decltype(&::IMG_Quit) quit = nullptr;
  bool ok = false;
  std::string why;
};

template <typename F>
bool Bind(void* lib, const char* name, F& out, std::string& why) {
  return BindSymbol(lib, "SDL_image", name, out, why);
}

Loaded Load() {
  Loaded l;
  void* lib = OpenSharedLibrary({"libSDL2_image-2.0.so.0", "libSDL2_image.so"}, "SDL_image", l.why);
  if (!lib) return l;
  // The chain stops at the first symbol that cannot be bound. Some pointers may then still be
  // null, which is why OpenImageLibrary hands out the table only when ok is set.
  l.ok = Bind(lib, "IMG_LoadPNG_RW", l.api.LoadPNG_RW, l.why) && Bind(lib, "IMG_LoadJPG_RW", l.api.LoadJPG_RW, l.why) &&
         Bind(lib, "IMG_LoadBMP_RW", l.api.LoadBMP_RW, l.why) && Bind(lib, "IMG_LoadTGA_RW", l.api.LoadTGA_RW, l.why) &&
         Bind(lib, "IMG_SavePNG", l.api.SavePNG, l.why) &&
         Bind(lib, "IMG_Init", l.init, l.why) && Bind(lib, "IMG_Quit", l.quit, l.why);
  return l;  // never closed: surfaces it made may be freed at any time
}

Loaded& Library() {
  static Loaded loaded = Load();
  return loaded;
}
bool g_started = false;
}  // namespace

const TImageLibrary* OpenImageLibrary(std::string& why) {
  Loaded& l = Library();
  if (!l.ok) {
    why = l.why;
    return nullptr;
  }
  if (!g_started) l.init(IMG_INIT_PNG | IMG_INIT_JPG);
  g_started = true;
  // Points into static storage, so the address stays the same across stops and restarts.
  return &l.api;
}

void StopImageLibrary() {
  // Also keeps a run that opened no picture through SDL_image from loading it just to stop it.
  if (!g_started) return;
  g_started = false;
  Library().quit();
}

}  // namespace engine
