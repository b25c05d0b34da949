#include "platform/render/image_library.h"

#include <dlfcn.h>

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
  out = reinterpret_cast<F>(dlsym(lib, name));
  if (!out) why = std::string("SDL_image has no ") + name;
  return out != nullptr;
}

Loaded Load() {
  Loaded l;
  void* lib = nullptr;
  for (const char* name : {"libSDL2_image-2.0.so.0", "libSDL2_image.so"})
    if ((lib = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
  if (!lib) {
    const char* e = dlerror();
    l.why = std::string("cannot load SDL_image: ") + (e ? e : "not found");
    return l;
  }
  l.ok = Bind(lib, "IMG_Load_RW", l.api.Load_RW, l.why) && Bind(lib, "IMG_SavePNG", l.api.SavePNG, l.why) &&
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
  return &l.api;
}

void StopImageLibrary() {
  if (!g_started) return;
  g_started = false;
  Library().quit();
}

}  // namespace engine
