#pragma once
// tSFXManager: the game's one sound manager. Plays effects, music, menu music,
// voice and background voice by name in the engine's five sound groups, keeps
// loaded sounds by the caller's name, finds voice lines by id, and keeps the
// completion records that the actors' threads wait on. Scripts see it as "sfx".
#include <map>
#include <memory>
#include <string>

#include "framework/base_obj.h"
#include "platform/sound/sound.h"

// The completion of one kind of line (voice, background voice, music): a done
// flag the engine sets when the tracked instance ends by itself, and a timed
// end on the game clock.
class tVoxCompletion : public engine::TSoundCallBack {
 public:
  void OnSoundEvent(std::shared_ptr<engine::TSoundInstance> instance, int event) override;

  void Reset();                      // done false, no timed end
  void Finish() { done = true; }
  void FinishIn(float seconds);      // timed end = game clock + seconds
  // The instance whose end counts; ends of any other instance are ignored.
  void Track(const std::shared_ptr<engine::TSoundInstance>& instance) { mTracked = instance; }
  bool IsQuiteDone() const;

  bool done = true;
  int32_t quiteDoneTime = -1;

 private:
  std::weak_ptr<engine::TSoundInstance> mTracked;
};

class tSFXManager : public baseObj {
 public:
  static tSFXManager* GetInstance();  // made on first use
  static tSFXManager* Peek();         // null when none exists
  static ScriptClassDescriptor& Descriptor();

  tSFXManager();
  ~tSFXManager() override;

  std::shared_ptr<engine::TSoundInstance> PlaySound(const std::string& name, bool loop, int group,
                                                    engine::TSoundCallBack* callback);
  static std::shared_ptr<engine::TSound> LoadSound(const std::string& name, int group);

  void PlayVox(const std::string& id, const std::string& text);
  void PlayBGVox(const std::string& id, const std::string& text);
  void KillVox();
  void KillBGVox();
  void PlaySFX(const std::string& name, bool loop);
  void KillSFX();
  void SetMusic(const std::string& name, bool loop);
  void SetMenuMusic(const std::string& name, bool loop);
  void PlayMusic(const std::string& name, bool loop);
  void PlayMenuMusic(const std::string& name, bool loop);
  void KillMusic();
  void KillMenuMusic();
  void KillAll();
  void KillSingle(const std::string& name);
  void AdjustBGVoxVolume(float scale);

  void FlushVoxCache();
  void PauseAll();
  void ResumeAll();

  bool IsVoxDone() const;
  bool IsBGVoxDone() const;
  bool IsMusicDone() const;
  bool IsVoxQuiteDone() const;
  bool IsBGVoxQuiteDone() const;
  bool IsMusicQuiteDone() const;

  const std::string& GetMusicName() const { return mMusicName; }
  const std::string& GetMenuMusicName() const { return mMenuMusicName; }
  bool IsCached(const std::string& name) const { return mCache.count(name) != 0; }
  size_t CacheSize() const { return mCache.size(); }

  tVoxCompletion& VoxRecord();
  tVoxCompletion& BGVoxRecord();
  tVoxCompletion& MusicRecord();

 private:
  void PlayLine(const std::string& id, const std::string& text, int group, tVoxCompletion& record);
  void StartMusic(const std::string& name, bool loop, int group, std::string& current, tVoxCompletion* record,
                  bool keepSame);

  std::map<std::string, std::shared_ptr<engine::TSound>> mCache;
  std::string mMusicName;
  std::string mMenuMusicName;
};

// What the sound manager asks of the player's profile: the talk speed that
// times spoken lines, and a new scale for the background voice's volume (the
// profile applies it to the voice level it keeps). Start-up connects the
// profile's answer; with none connected lines are timed at the slowest speed
// and a scale changes nothing, as while no profile exists.
class tSFXProfile {
 public:
  virtual float TalkSpeed() const = 0;
  virtual void SetBGVoxVolumeScale(float scale) const = 0;

 protected:
  ~tSFXProfile() = default;
};

// The profile's answer lives at least as long as it is connected; null disconnects.
void ConnectSFXProfile(const tSFXProfile* profile);

// Deletes the manager (when it exists). After the shutdown flag is raised it is
// never made again, so late destructors cannot bring it back.
void DestroySFXManager();

bool VoiceFileExists(const std::string& name);
// How long a line takes to speak at the current profile's talk speed (seconds).
float VoiceLineDuration(const std::string& text);
// The same at a given talk speed (0 slowest, 1 fastest).
float VoiceLineDuration(const std::string& text, float talkSpeed);

// The script methods of "sfx" into the method table on top of the stack.
void BindSFXManagerMethods(zuLuaState& L);
// Sets the global "sfx" of a state to the manager (made on first use).
void SetSFXGlobal(zuLuaState& L);
