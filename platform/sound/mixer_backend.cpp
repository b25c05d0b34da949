// The SDL2_mixer backend. Every group plays on mixer channels (music and menu
// music may overlap, so nothing goes through Mix_Music). We hand out channels
// ourselves and poll them from the main thread: a channel stays ours until we
// have seen it end, so a new sound never lands on a channel whose end we have
// not yet reported.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/sound/mixer_library.h"
#include "platform/sound/sound_backend.h"

namespace engine {

namespace {
constexpr int kFirstChannels = 32;
constexpr int kDeviceRate = 44100;
constexpr int kDeviceChunk = 1024;

// Set once the device opened; every backend call goes through it.
const TMixerLibrary* g_mix = nullptr;

class MixerSound : public TBackendSound {
 public:
  explicit MixerSound(Mix_Chunk* c) : chunk(c) {}
  ~MixerSound() override { g_mix->FreeChunk(chunk); }
  Mix_Chunk* chunk;
};

void PutLE(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 255));
}

// A WAV image of the samples, so the mixer converts them to the device format.
std::string WavImage(const TAudioData& a) {
  uint32_t dataBytes = static_cast<uint32_t>(a.samples.size() * 2);
  std::string s;
  s.reserve(44 + dataBytes);
  s += "RIFF";
  PutLE(s, 36 + dataBytes, 4);
  s += "WAVEfmt ";
  PutLE(s, 16, 4);
  PutLE(s, 1, 2);
  PutLE(s, static_cast<uint32_t>(a.channels), 2);
  PutLE(s, static_cast<uint32_t>(a.rate), 4);
  PutLE(s, static_cast<uint32_t>(a.rate * a.channels * 2), 4);
  PutLE(s, static_cast<uint32_t>(a.channels * 2), 2);
  PutLE(s, 16, 2);
  s += "data";
  PutLE(s, dataBytes, 4);
  for (int16_t v : a.samples) PutLE(s, static_cast<uint16_t>(v), 2);
  return s;
}

class MixerBackend : public TSoundBackend {
 public:
  MixerBackend() { Grow(kFirstChannels); }
  ~MixerBackend() override {
    g_mix->HaltChannel(-1);
    g_mix->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  const char* Name() const override { return "mixer"; }

  std::unique_ptr<TBackendSound> Prepare(const TAudioData& audio) override {
    std::string wav = WavImage(audio);
    Mix_Chunk* c = g_mix->LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!c) return nullptr;
    return std::make_unique<MixerSound>(c);
  }

  int Start(TBackendSound& sound, double, bool loop, int fadeMs, float volume) override {
    int ch = FreeChannel();
    if (ch < 0) return -1;
    g_mix->Volume(ch, ToMixer(volume));
    Mix_Chunk* chunk = static_cast<MixerSound&>(sound).chunk;
    int loops = loop ? -1 : 0;
    int got = fadeMs > 0 ? g_mix->FadeInChannel(ch, chunk, loops, fadeMs) : g_mix->PlayChannel(ch, chunk, loops);
    if (got < 0) return -1;
    mUsed[static_cast<size_t>(ch)] = true;
    return ch;
  }
  void Stop(int voice) override {
    if (!Owns(voice)) return;
    g_mix->HaltChannel(voice);
    mUsed[static_cast<size_t>(voice)] = false;
  }
  void SetVolume(int voice, float volume) override {
    if (Owns(voice)) g_mix->Volume(voice, ToMixer(volume));
  }
  void Pause(int voice, bool pause) override {
    if (!Owns(voice)) return;
    if (pause) g_mix->Pause(voice);
    else g_mix->Resume(voice);
  }
  bool HasEnded(int voice) override { return Owns(voice) && g_mix->Playing(voice) == 0; }
  void Release(int voice) override {
    if (Owns(voice)) mUsed[static_cast<size_t>(voice)] = false;
  }

 private:
  static int ToMixer(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
  bool Owns(int ch) const { return ch >= 0 && static_cast<size_t>(ch) < mUsed.size() && mUsed[static_cast<size_t>(ch)]; }
  void Grow(int n) {
    g_mix->AllocateChannels(n);
    mUsed.resize(static_cast<size_t>(n), false);
  }
  int FreeChannel() {
    for (size_t i = 0; i < mUsed.size(); ++i)
      if (!mUsed[i]) return static_cast<int>(i);
    size_t at = mUsed.size();
    if (at >= 1024) return -1;  // something leaks voices; refuse rather than grow for ever
    Grow(static_cast<int>(at * 2));
    return static_cast<int>(at);
  }
  std::vector<bool> mUsed;
};
}  // namespace

std::unique_ptr<TSoundBackend> MakeMixerSoundBackend(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return nullptr;
  }
  const TMixerLibrary* mix = OpenMixerLibrary(why);
  if (!mix) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  if (mix->OpenAudio(kDeviceRate, AUDIO_S16SYS, 2, kDeviceChunk) != 0) {
    why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  g_mix = mix;
  return std::make_unique<MixerBackend>();
}

}  // namespace engine
