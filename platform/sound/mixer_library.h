#pragma once
// SDL2_mixer, opened the first time an audio device is wanted. A run without a
// device (headless, or the silent fallback) never loads the library and the
// forty-odd codec and synthesiser libraries behind it.
#include <SDL_mixer.h>

#include <string>

namespace engine {

struct TMixerLibrary {
  decltype(&::Mix_OpenAudio) OpenAudio;
  decltype(&::Mix_CloseAudio) CloseAudio;
  decltype(&::Mix_AllocateChannels) AllocateChannels;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&::Mix_FreeChunk) FreeChunk;
  decltype(&::Mix_PlayChannel) PlayChannel;
  decltype(&::Mix_FadeInChannel) FadeInChannel;
  decltype(&::Mix_HaltChannel) HaltChannel;
  decltype(&::Mix_Volume) Volume;
  decltype(&::Mix_Pause) Pause;
  decltype(&::Mix_Resume) Resume;
  decltype(&::Mix_Playing) Playing;
};

// The library's functions, or null with the reason (the library or one of its
// functions is missing). Loaded once and kept until the program ends.
const TMixerLibrary* OpenMixerLibrary(std::string& why);

}  // namespace engine
