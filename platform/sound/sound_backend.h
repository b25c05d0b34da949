#pragma once
// Where sounds go: the SDL2_mixer device, or nowhere (headless runs and machines
// without an audio device). A voice is one playing instance, named by a handle.
#include <memory>
#include <string>

#include "platform/sound/audio_data.h"

namespace engine {

// A sound made ready for a backend (a mixer chunk, or just its length).
class TBackendSound {
 public:
  virtual ~TBackendSound() = default;
};

class TSoundBackend {
 public:
  virtual ~TSoundBackend() = default;
  virtual const char* Name() const = 0;
  // False when Prepare needs only the length, not the samples.
  virtual bool NeedsSamples() const { return true; }
  virtual std::unique_ptr<TBackendSound> Prepare(const TAudioData& audio) = 0;
  // Starts a voice at `volume` (0..1); -1 when it cannot play.
  virtual int Start(TBackendSound& sound, double seconds, bool loop, int fadeMs, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void Pause(int voice, bool pause) = 0;
  // True once a voice has played to its end by itself (a stopped voice never reports).
  virtual bool HasEnded(int voice) = 0;
  // Releases the voice's handle after it ended (HasEnded answered true).
  virtual void Release(int voice) = 0;
};

std::unique_ptr<TSoundBackend> MakeNullSoundBackend();
// Opens the audio device; null (with the reason) when none opens.
std::unique_ptr<TSoundBackend> MakeMixerSoundBackend(std::string& why);

}  // namespace engine
