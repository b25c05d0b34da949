#pragma once
// Sounds and their playing instances.
//  TSound::Get("audio/sfx/door?group=0") loads a sound (names without an
//  extension try ".ogg", ".spx", ".wav"); Play starts an instance in the
//  sound's group; a TSoundCallBack hears, on the main thread after the update
//  callback, when an instance ended by itself (never when it was stopped).
#include <memory>
#include <string>

namespace engine {

class TBackendSound;
class TSoundInstance;

enum SoundGroup : int {
  kGroupEffects = 0,
  kGroupMusic = 1,
  kGroupMenuMusic = 2,
  kGroupVoice = 3,
  kGroupBackgroundVoice = 4,
  kSoundGroupCount = 5,
};

enum SoundEvent : int { kSoundEventEnded = 0 };

// Speex (".spx") plays only once this was called; safe to call more than once.
void RegisterSpeexSoundSource();
bool IsSpeexSoundSourceRegistered();
void UnregisterSpeexSoundSource();  // tests

class TSoundCallBack {
 public:
  virtual ~TSoundCallBack();  // detaches itself from instances that still name it
  // The instance is handed over for the call; keep a copy only to hold on to it.
  virtual void OnSoundEvent(std::shared_ptr<TSoundInstance> instance, int event) = 0;
};

class TSound : public std::enable_shared_from_this<TSound> {
 public:
  // Options after "?" (or after "," when there is no "?"), comma-separated:
  // "group=N" picks the group; unknown options are ignored. `flags` is accepted
  // for the caller's sake: every sound is decoded whole at load.
  // Empty (with one log line naming the file) when the sound cannot be loaded.
  static std::shared_ptr<TSound> Get(const std::string& name, int flags = 0);

  // Empty when nothing can play (no sound manager, the device refused a voice).
  std::shared_ptr<TSoundInstance> Play(bool loop = false, float fadeSeconds = 0);
  void Stop();  // every playing instance of this sound
  bool IsPlaying() const;
  float GetLength() const;  // seconds; 0 once unloaded
  int GetGroup() const { return mGroup; }
  const std::string& GetFileName() const { return mFile; }  // the file it was read from

  struct Private {
    explicit Private() = default;
  };
  TSound(const Private&, std::string file, int group, double seconds, std::unique_ptr<TBackendSound> data);
  ~TSound();

 private:
  friend class TSoundManager;
  std::string mFile;
  int mGroup;
  double mSeconds;
  std::unique_ptr<TBackendSound> mData;  // dropped when the sound manager goes
};

class TSoundInstance : public std::enable_shared_from_this<TSoundInstance> {
 public:
  // Not owned; nullptr detaches.
  void SetCallBack(TSoundCallBack* cb) { mCallBack = cb; }
  TSoundCallBack* GetCallBack() const { return mCallBack; }
  const std::shared_ptr<TSound>& GetSound() const { return mSound; }
  void Stop();
  bool IsPlaying() const { return mState == State::Playing; }
  bool HasEnded() const { return mState == State::Ended; }  // by itself
  bool IsPaused() const { return mPaused; }
  // False keeps it playing through PauseGroup (a movie's sound while the game pauses under it).
  void SetPausable(bool on) { mPausable = on; }
  bool IsPausable() const { return mPausable; }
  bool IsLooping() const { return mLoop; }
  int GetGroup() const { return mSound->GetGroup(); }
  float GetVolume() const { return mVolume; }  // effective: master x group

  struct Private {
    explicit Private() = default;
  };
  TSoundInstance(const Private&, std::shared_ptr<TSound> sound, bool loop, int voice, uint64_t serial);

 private:
  friend class TSoundManager;
  enum class State { Playing, Ended, Stopped };
  std::shared_ptr<TSound> mSound;
  TSoundCallBack* mCallBack = nullptr;
  bool mLoop;
  bool mPaused = false;
  bool mPausable = true;
  int mVoice;
  uint64_t mSerial;
  float mVolume = 1;
  State mState = State::Playing;
};

}  // namespace engine
