#pragma once
// The engine's sound manager: five groups with their own volumes, over the
// mixer or the silent backend, and a log of what was played (for tests).
// Created by the sound service at engine start, gone at engine stop.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/sound.h"

namespace engine {

class TSoundBackend;

struct TSoundLogEntry {
  std::string name;  // the file played
  int group = 0;
  bool loop = false;
  int64_t start = 0;  // platform ms
  int64_t stop = -1;  // platform ms; -1 while it plays
  bool ended = false;  // true: it ended by itself; false: stopped (or still playing)
  uint64_t serial = 0;
};

class TSoundManager {
 public:
  static TSoundManager* GetInstance();  // null before the engine starts and after it stops
  static void Create(std::unique_ptr<TSoundBackend> backend);
  static void Destroy();

  void SetGroupVolume(int group, float volume);  // 0..1
  float GetGroupVolume(int group) const;
  void SetMasterVolume(float volume);
  float GetMasterVolume() const { return mMaster; }
  void KillGroup(int group);               // stops at once, no completion; -1 all
  void PauseGroup(bool pause, int group);  // -1 all groups
  // Reads and decodes the file a later load of name will use on the job
  // pool, as this backend wants it; false when nothing was queued.
  bool Prefetch(const std::string& name);
  bool IsNullBackend() const;
  const char* BackendName() const;

  // Main thread, after the update callback: finds instances that ended by
  // themselves and calls their callbacks.
  void DispatchCompletions();

  const std::deque<TSoundLogEntry>& Log() const { return mLog; }
  void ClearLog() { mLog.clear(); }
  size_t PlayingCount() const { return mPlaying.size(); }

  ~TSoundManager();

 private:
  friend class TSound;
  friend class TSoundInstance;
  friend class TSoundCallBack;
  explicit TSoundManager(std::unique_ptr<TSoundBackend> backend);

  std::shared_ptr<TSound> Load(const std::string& name);
  std::shared_ptr<TSoundInstance> Play(const std::shared_ptr<TSound>& sound, bool loop, float fade);
  void StopInstance(TSoundInstance& inst);
  void StopSound(const TSound& sound);
  void ForgetCallBack(TSoundCallBack* cb);
  float Effective(int group) const;
  void Note(TSoundInstance& inst, bool ended);

  std::unique_ptr<TSoundBackend> mBackend;
  float mGroupVolume[kSoundGroupCount] = {1, 1, 1, 1, 1};
  float mMaster = 1;
  std::vector<std::shared_ptr<TSoundInstance>> mPlaying;
  std::vector<std::shared_ptr<TSoundInstance>> mPending;  // ended, completion not yet delivered
  std::vector<std::weak_ptr<TSound>> mSounds;  // to unload them when the manager goes
  std::deque<TSoundLogEntry> mLog;
  uint64_t mSerial = 0;
};

}  // namespace engine
