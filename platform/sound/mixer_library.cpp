/*
 * Fills a table of SDL2_mixer functions on the first call and gives the same table, or the same
 * reason for failure, to each later caller.
 */
#include "platform/sound/mixer_library.h"

#include "platform/shared_library.h"

namespace engine {

namespace {
using Loaded = TLoadedLibrary<TMixerLibrary>;

template <typename F>
bool Bind(void* lib, const char* name, F& out, std::string& why) {
  return BindSymbol(lib, "SDL2_mixer", name, out, why);
}

Loaded Load() {
  Loaded l;
  void* lib = OpenSharedLibrary({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, "SDL2_mixer", l.why);
  if (!lib) return l;
  TMixerLibrary& a = l.api;
  // The chain stops at the first missing function, so why names that one and ok is true only when
  // the whole table is bound.
  l.ok = Bind(lib, "Mix_OpenAudio", a.OpenAudio, l.why) && Bind(lib, "Mix_CloseAudio", a.CloseAudio, l.why) &&
         Bind(lib, "Mix_AllocateChannels", a.AllocateChannels, l.why) &&
         Bind(lib, "Mix_LoadWAV_RW", a.LoadWAV_RW, l.why) && Bind(lib, "Mix_FreeChunk", a.FreeChunk, l.why) &&
         Bind(lib, "Mix_PlayChannel", a.PlayChannel, l.why) &&
         Bind(lib, "Mix_FadeInChannel", a.FadeInChannel, l.why) &&
         Bind(lib, "Mix_HaltChannel", a.HaltChannel, l.why) && Bind(lib, "Mix_Volume", a.Volume, l.why) &&
         Bind(lib, "Mix_Pause", a.Pause, l.why) && Bind(lib, "Mix_Resume", a.Resume, l.why) &&
         Bind(lib, "Mix_Playing", a.Playing, l.why);
  // Never closed: chunks freed at exit still call into it.
  return l;
}
}  // namespace

const TMixerLibrary* OpenMixerLibrary(std::string& why) {
  // The static is initialised once, on the first call; a failed load is kept as well and is not
  // tried again.
  static const Loaded loaded = Load();
  return LoadedApi(loaded, why);
}

}  // namespace engine
