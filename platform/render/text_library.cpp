#include "platform/render/text_library.h"

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>

#include "platform/shared_library.h"

namespace engine {

namespace {
struct Loaded {
  TTextLibrary api{};
  bool ok = false;
  std::string why;
};

template <typename F>
bool Bind(void* lib, const char* name, F& out, std::string& why) {
  return BindSymbol(lib, "SDL2_ttf", name, out, why);
}

std::mutex g_holdLock;
std::condition_variable g_released;
int g_holds = 0;

Loaded Load() {
  {
    std::unique_lock<std::mutex> held(g_holdLock);
    g_released.wait(held, [] { return g_holds == 0; });
  }
  Loaded l;
  void* lib = OpenSharedLibrary({"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"}, "SDL2_ttf", l.why);
  if (!lib) return l;
  TTextLibrary& a = l.api;
  a.GetError = &::SDL_GetError;
  l.ok = Bind(lib, "TTF_Init", a.Init, l.why) && Bind(lib, "TTF_WasInit", a.WasInit, l.why) &&
         Bind(lib, "TTF_Quit", a.Quit, l.why) && Bind(lib, "TTF_OpenFontRW", a.OpenFontRW, l.why) &&
         Bind(lib, "TTF_CloseFont", a.CloseFont, l.why) &&
         Bind(lib, "TTF_FontHeight", a.FontHeight, l.why) &&
         Bind(lib, "TTF_FontLineSkip", a.FontLineSkip, l.why) && Bind(lib, "TTF_SizeUTF8", a.SizeUTF8, l.why) &&
         Bind(lib, "TTF_RenderUTF8_Blended", a.RenderUTF8_Blended, l.why);
  // Never closed: fonts closed at exit still call into it.
  return l;
}

std::once_flag g_started;
std::shared_future<Loaded> g_loading;
std::atomic<const Loaded*> g_done{nullptr};
}  // namespace

TTextLibraryHold::TTextLibraryHold() {
  std::lock_guard<std::mutex> held(g_holdLock);
  ++g_holds;
}

TTextLibraryHold::~TTextLibraryHold() {
  {
    std::lock_guard<std::mutex> held(g_holdLock);
    --g_holds;
  }
  g_released.notify_all();
}

void PreloadTextLibrary() {
  std::call_once(g_started, [] { g_loading = std::async(std::launch::async, Load).share(); });
}

const TTextLibrary* OpenTextLibrary(std::string& why) {
  PreloadTextLibrary();
  const Loaded& l = g_loading.get();
  g_done.store(&l, std::memory_order_release);
  if (!l.ok) {
    why = l.why;
    return nullptr;
  }
  return &l.api;
}

const TTextLibrary* OpenedTextLibrary() {
  const Loaded* l = g_done.load(std::memory_order_acquire);
  return l && l->ok ? &l->api : nullptr;
}

}  // namespace engine
