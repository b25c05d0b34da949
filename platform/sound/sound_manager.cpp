/*
 * Keeps the single sound manager, which loads files into backend sounds, starts voices, applies
 * the volumes and reports sounds that end by themselves. A started instance sits in mPlaying; when
 * the backend says its voice has ended, DispatchCompletions moves it to mPending, then marks it
 * Ended and calls its callback. Stopping it at either stage marks it Stopped, and no callback
 * follows. Sounds are held weakly here, so they live as long as the game or an instance holds
 * them. DispatchCompletions has to be called regularly, or ended voices are never released.
 */
#include "platform/sound/sound_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/sound/audio_data.h"
#include "platform/sound/sound_backend.h"
#include "platform/sound/sound_decode.h"
#include "platform/sound/sound_name.h"
#include "platform/sound/sound_prefetch.h"

namespace engine {

namespace {
std::unique_ptr<TSoundManager> g_manager;
constexpr size_t kLogLimit = 4096;  // a long run must not grow the log without bound
bool ValidGroup(int g) { return g >= 0 && g < kSoundGroupCount; }
}  // namespace

TSoundManager* TSoundManager::GetInstance() { return g_manager.get(); }

void TSoundManager::Create(std::unique_ptr<TSoundBackend> backend) {
  // The old manager goes first, so its instances are stopped and its sounds emptied before the new
  // one can be found.
  Destroy();
  g_manager.reset(new TSoundManager(std::move(backend)));
}

void TSoundManager::Destroy() {
  // Detach first, so callbacks and instances destroyed meanwhile see no manager.
  std::unique_ptr<TSoundManager> m = std::move(g_manager);
}

TSoundManager::TSoundManager(std::unique_ptr<TSoundBackend> backend) : mBackend(std::move(backend)) {}

TSoundManager::~TSoundManager() {
  for (auto& i : mPlaying) {
    mBackend->Stop(i->mVoice);
    i->mState = TSoundInstance::State::Stopped;
  }
  // Pending voices were already released to the backend, so only their state changes.
  for (auto& i : mPending) i->mState = TSoundInstance::State::Stopped;
  mPlaying.clear();
  mPending.clear();
  // Sounds the game still holds outlive the device: they keep their name, lose their data.
  for (auto& w : mSounds)
    if (auto s = w.lock()) s->mData.reset();
  mSounds.clear();
  // The backend goes last, so prepared sounds are freed while the backend that made them still
  // exists.
  mBackend.reset();
}

bool TSoundManager::IsNullBackend() const { return std::string(mBackend->Name()) == "null"; }
const char* TSoundManager::BackendName() const { return mBackend->Name(); }

// Master 0.5 and group 0.4 give 0.2; a group out of range plays at the master volume alone.
float TSoundManager::Effective(int group) const { return mMaster * (ValidGroup(group) ? mGroupVolume[group] : 1.0f); }

namespace {
// A volume that is no number is silence (std::clamp would pass NaN on to every voice).
float ClampVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void TSoundManager::SetGroupVolume(int group, float volume) {
  if (!ValidGroup(group)) return;
  mGroupVolume[group] = ClampVolume(volume);
  // Pending instances are left out, as their voice handles may already belong to newer sounds.
  for (auto& i : mPlaying)
    if (i->GetGroup() == group) {
      i->mVolume = Effective(group);
      mBackend->SetVolume(i->mVoice, i->mVolume);
    }
}

float TSoundManager::GetGroupVolume(int group) const { return ValidGroup(group) ? mGroupVolume[group] : 0.0f; }

void TSoundManager::SetMasterVolume(float volume) {
  mMaster = ClampVolume(volume);
  for (auto& i : mPlaying) {
    i->mVolume = Effective(i->GetGroup());
    mBackend->SetVolume(i->mVoice, i->mVolume);
  }
}

// A negative group means all groups. The victims are copied first because StopInstance erases from
// mPlaying, and the copies keep each instance alive while it is being stopped.
void TSoundManager::KillGroup(int group) {
  std::vector<std::shared_ptr<TSoundInstance>> victims;
  for (auto& i : mPlaying)
    if (group < 0 || i->GetGroup() == group) victims.push_back(i);
  for (auto& i : mPending)
    if (group < 0 || i->GetGroup() == group) victims.push_back(i);
  for (auto& i : victims) StopInstance(*i);
}

// Pauses what plays now; a sound started later in the group plays (a pause menu's clicks).
void TSoundManager::PauseGroup(bool pause, int group) {
  // An instance that is not pausable is skipped when pausing but not when resuming, so one paused
  // before SetPausable(false) can still be resumed.
  for (auto& i : mPlaying)
    if ((group < 0 || i->GetGroup() == group) && i->mPaused != pause && (i->mPausable || !pause)) {
      mBackend->Pause(i->mVoice, pause);
      i->mPaused = pause;
    }
}

bool TSoundManager::Prefetch(const std::string& name) { return PrefetchSound(name, mBackend->NeedsSamples()); }

std::shared_ptr<TSound> TSoundManager::Load(const std::string& name) {
  TSoundName parsed = ParseSoundName(name);
  bool speex = IsSpeexSoundSourceRegistered();
  std::string file;
  // The first candidate that exists wins, so the order of the list decides between files that
  // differ only in extension.
  for (const std::string& c : SoundFileCandidates(parsed.file, speex))
    if (FileExists(c)) {
      file = c;
      break;
    }
  if (file.empty()) {
    engine::Log("TSound::Get: cannot find the sound %s", parsed.file.c_str());
    return nullptr;
  }
  TPrefetchedSound ahead;
  // Without a prefetched result the file is read and decoded here into the same record, so the
  // checks below serve both ways.
  if (!TakePrefetchedSound(file, mBackend->NeedsSamples(), ahead)) {
    std::string bytes;
    ahead.read = ReadWholeFile(file, bytes);
    if (ahead.read) ahead.decoded = DecodeSound(bytes, speex, ahead.audio, ahead.why, mBackend->NeedsSamples());
  }
  if (!ahead.read) {
    engine::Log("TSound::Get: cannot read %s", file.c_str());
    return nullptr;
  }
  if (!ahead.decoded) {
    engine::Log("TSound::Get: %s: %s", file.c_str(), ahead.why.c_str());
    return nullptr;
  }
  TAudioData& audio = ahead.audio;
  std::unique_ptr<TBackendSound> data = mBackend->Prepare(audio);
  if (!data) {
    engine::Log("TSound::Get: %s: the audio device refused it", file.c_str());
    return nullptr;
  }
  auto s = std::make_shared<TSound>(TSound::Private{}, file, parsed.group, audio.Seconds(), std::move(data));
  // Dead entries are swept only when the size is a multiple of 64. If 50 of 64 have expired, 14
  // stay and the new sound makes 15; if none have, the next sweep comes at 128.
  if (mSounds.size() >= 64 && mSounds.size() % 64 == 0)
    std::erase_if(mSounds, [](const std::weak_ptr<TSound>& w) { return w.expired(); });
  mSounds.push_back(s);
  return s;
}

std::shared_ptr<TSoundInstance> TSoundManager::Play(const std::shared_ptr<TSound>& sound, bool loop, float fade) {
  float volume = Effective(sound->mGroup);
  // A fade of 0.25 seconds becomes 250 ms; zero, negative or NaN means no fade.
  int fadeMs = fade > 0 ? static_cast<int>(std::lround(fade * 1000.0f)) : 0;
  int voice = mBackend->Start(*sound->mData, sound->mSeconds, loop, fadeMs, volume);
  if (voice < 0) {
    engine::Log("TSound::Play: %s: no voice free to play it", sound->mFile.c_str());
    return nullptr;
  }
  // The serial ties the instance to its log entry, since the backend may reuse voice numbers.
  auto inst = std::make_shared<TSoundInstance>(TSoundInstance::Private{}, sound, loop, voice, ++mSerial);
  inst->mVolume = volume;
  mPlaying.push_back(inst);
  TSoundLogEntry e;
  e.name = sound->mFile;
  e.group = sound->mGroup;
  e.loop = loop;
  e.start = GetPlatformTimeMs();
  e.serial = inst->mSerial;
  mLog.push_back(std::move(e));
  if (mLog.size() > kLogLimit) mLog.pop_front();
  return inst;
}

void TSoundManager::Note(TSoundInstance& inst, bool ended) {
  // Searched from the newest entry back. An entry already dropped from the full log is not found,
  // and nothing is noted.
  for (auto it = mLog.rbegin(); it != mLog.rend(); ++it)
    if (it->serial == inst.mSerial) {
      it->stop = GetPlatformTimeMs();
      it->ended = ended;
      return;
    }
}

// Stopping twice is harmless, as only a Playing instance is changed and logged. The caller must
// hold a reference, because mPlaying may have the last other one.
void TSoundManager::StopInstance(TSoundInstance& inst) {
  using S = TSoundInstance::State;
  if (inst.mState == S::Playing) {
    // A pending end (found this frame, not yet dispatched) is already off the backend.
    auto pending = std::find_if(mPending.begin(), mPending.end(), [&](auto& p) { return p.get() == &inst; });
    // Stopping a pending voice could cut off a newer sound that was given the same handle. The
    // instance stays in mPending, where its Stopped state makes DispatchCompletions skip it.
    if (pending == mPending.end()) mBackend->Stop(inst.mVoice);
    inst.mState = S::Stopped;
    Note(inst, false);
  }
  std::erase_if(mPlaying, [&](auto& p) { return p.get() == &inst; });
}

void TSoundManager::StopSound(const TSound& sound) {
  std::vector<std::shared_ptr<TSoundInstance>> victims;
  for (auto& i : mPlaying)
    if (i->mSound.get() == &sound) victims.push_back(i);
  for (auto& i : mPending)
    if (i->mSound.get() == &sound) victims.push_back(i);
  for (auto& i : victims) StopInstance(*i);
}

void TSoundManager::ForgetCallBack(TSoundCallBack* cb) {
  for (auto& i : mPlaying)
    if (i->mCallBack == cb) i->mCallBack = nullptr;
  for (auto& i : mPending)
    if (i->mCallBack == cb) i->mCallBack = nullptr;
}

void TSoundManager::DispatchCompletions() {
  using S = TSoundInstance::State;
  // Find every end first, then call back: a callback may stop, start or kill
  // sounds, and an end it stopped before its turn is dropped.
  for (size_t k = 0; k < mPlaying.size();) {
    auto& i = mPlaying[k];
    if (mBackend->HasEnded(i->mVoice)) {
      // Released before any callback runs, so a callback that starts a sound can already use this
      // voice.
      mBackend->Release(i->mVoice);
      mPending.push_back(i);
      // Erasing moves the next instance into position k, so k advances only when nothing was
      // removed.
      mPlaying.erase(mPlaying.begin() + static_cast<ptrdiff_t>(k));
    } else {
      ++k;
    }
  }
  while (!mPending.empty()) {
    // The copy keeps the instance alive through its callback, even if the game drops its own
    // reference there.
    std::shared_ptr<TSoundInstance> i = mPending.front();
    mPending.erase(mPending.begin());
    // If A and B end together and A's callback stops B, B is skipped here and its callback is not
    // called.
    if (i->mState != S::Playing) continue;
    // Set before the callback, so HasEnded is already true inside it and a Stop there changes
    // nothing.
    i->mState = S::Ended;
    Note(*i, true);
    if (TSoundCallBack* cb = i->mCallBack) cb->OnSoundEvent(i, kSoundEventEnded);
  }
}

}  // namespace engine
