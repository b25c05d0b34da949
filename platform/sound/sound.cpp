/*
 * Forwards the calls on sounds and instances to the current TSoundManager, which owns the voices
 * and the lists of what plays. Without a manager, loading and playing return an empty pointer and
 * the other calls fall back to local state.
 */
#include "platform/sound/sound.h"

#include "platform/sound/sound_backend.h"
#include "platform/sound/sound_manager.h"

namespace engine {

namespace {
bool g_speex = false;
}

void RegisterSpeexSoundSource() { g_speex = true; }
bool IsSpeexSoundSourceRegistered() { return g_speex; }
void UnregisterSpeexSoundSource() { g_speex = false; }


// Instances keep a plain pointer to their callback, so it is cleared here; otherwise a later
// completion would call a destroyed object.
TSoundCallBack::~TSoundCallBack() {
  if (TSoundManager* m = TSoundManager::GetInstance()) m->ForgetCallBack(this);
}

TSound::TSound(const Private&, std::string file, int group, double seconds, std::unique_ptr<TBackendSound> data)
    : mFile(std::move(file)), mGroup(group), mSeconds(seconds), mData(std::move(data)) {}

TSound::~TSound() = default;

std::shared_ptr<TSound> TSound::Get(const std::string& name, int) {
  TSoundManager* m = TSoundManager::GetInstance();
  if (!m) return nullptr;
  return m->Load(name);
}

std::shared_ptr<TSoundInstance> TSound::Play(bool loop, float fadeSeconds) {
  TSoundManager* m = TSoundManager::GetInstance();
  // mData is gone once the manager that loaded the sound is destroyed; a new manager does not
  // bring it back.
  if (!m || !mData) return nullptr;
  return m->Play(shared_from_this(), loop, fadeSeconds);
}

void TSound::Stop() {
  if (TSoundManager* m = TSoundManager::GetInstance()) m->StopSound(*this);
}

bool TSound::IsPlaying() const {
  TSoundManager* m = TSoundManager::GetInstance();
  if (!m) return false;
  // Pending instances count too: their voice has ended, but their state stays Playing until
  // DispatchCompletions reaches them.
  for (const auto* list : {&m->mPlaying, &m->mPending})
    for (const auto& i : *list)
      if (i->GetSound().get() == this && i->IsPlaying()) return true;
  return false;
}

float TSound::GetLength() const { return mData ? static_cast<float>(mSeconds) : 0.0f; }

TSoundInstance::TSoundInstance(const Private&, std::shared_ptr<TSound> sound, bool loop, int voice, uint64_t serial)
    : mSound(std::move(sound)), mLoop(loop), mVoice(voice), mSerial(serial) {}

void TSoundInstance::Stop() {
  if (TSoundManager* m = TSoundManager::GetInstance()) m->StopInstance(*this);
  else if (mState == State::Playing) mState = State::Stopped;
}

}  // namespace engine
