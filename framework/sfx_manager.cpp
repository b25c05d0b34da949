#include "framework/sfx_manager.h"

#include "framework/app_state.h"
#include "framework/game_clocks.h"
#include "framework/script_class.h"
#include "framework/shutdown.h"
#include "framework/vec2.h"
#include "platform/files.h"
#include "platform/sound/sound_manager.h"

namespace {

const tSFXProfile* g_profile = nullptr;

// The three program-wide records; they outlive the manager.
tVoxCompletion& VoxCompletion() {
  static tVoxCompletion r;
  return r;
}
tVoxCompletion& BGVoxCompletion() {
  static tVoxCompletion r;
  return r;
}
tVoxCompletion& MusicCompletion() {
  static tVoxCompletion r;
  return r;
}

std::unique_ptr<tSFXManager>& Instance() {
  // The records are made first, so that a manager still alive at exit goes
  // before them (statics die in reverse order) and its destructor finds them.
  VoxCompletion();
  BGVoxCompletion();
  MusicCompletion();
  static std::unique_ptr<tSFXManager> instance;
  return instance;
}

int32_t GameTimeMs() {
  std::shared_ptr<engine::TClock> clock = GetGameClock();
  return clock ? clock->GetTime() : 0;
}

// Kills do nothing before the engine's sound system exists (or after it went).
void KillGroup(int group) {
  if (engine::TSoundManager* m = engine::TSoundManager::GetInstance()) m->KillGroup(group);
}

}  // namespace

// --- completion records ---

void tVoxCompletion::OnSoundEvent(std::shared_ptr<engine::TSoundInstance> instance, int) {
  // Only the line we track now: the end of a killed or older line must not
  // mark a newer one done.
  std::shared_ptr<engine::TSoundInstance> tracked = mTracked.lock();
  if (tracked && tracked == instance) done = true;
}

void tVoxCompletion::Reset() {
  done = false;
  quiteDoneTime = -1;
}

void tVoxCompletion::FinishIn(float seconds) {
  // The clock's whole milliseconds stay out of the float sum: a float would lose
  // some after a few hours of play. (The time is whole, so truncating the sum is
  // truncating the offset.)
  quiteDoneTime = GameTimeMs() + static_cast<int32_t>(seconds * 1000.0f);
}

bool tVoxCompletion::IsQuiteDone() const {
  return quiteDoneTime != -1 && static_cast<uint32_t>(quiteDoneTime) < static_cast<uint32_t>(GameTimeMs());
}

// --- the manager ---

tSFXManager* tSFXManager::GetInstance() {
  auto& p = Instance();
  // Late destructors after shutdown get nothing rather than a new manager.
  if (!p && !IsShuttingDown()) p = std::make_unique<tSFXManager>();
  return p.get();
}

tSFXManager* tSFXManager::Peek() { return Instance().get(); }

void DestroySFXManager() { Instance().reset(); }

ScriptClassDescriptor& tSFXManager::Descriptor() {
  static ScriptClassDescriptor d{"tSFXManager", 0, nullptr, &BindSFXManagerMethods, &baseObj::Descriptor()};
  return d;
}

tSFXManager::tSFXManager() { SetClass(&Descriptor()); }

tSFXManager::~tSFXManager() {
  // Instances still playing must not call back into records of a game that is gone.
  for (tVoxCompletion* r : {&VoxCompletion(), &BGVoxCompletion(), &MusicCompletion()}) r->Track({});
}

tVoxCompletion& tSFXManager::VoxRecord() { return VoxCompletion(); }
tVoxCompletion& tSFXManager::BGVoxRecord() { return BGVoxCompletion(); }
tVoxCompletion& tSFXManager::MusicRecord() { return MusicCompletion(); }

std::shared_ptr<engine::TSound> tSFXManager::LoadSound(const std::string& name, int group) {
  const char* sep = name.find('?') == std::string::npos ? "?" : ",";
  return engine::TSound::Get(name + sep + "group=" + std::to_string(group), 1);
}

std::shared_ptr<engine::TSoundInstance> tSFXManager::PlaySound(const std::string& name, bool loop, int group,
                                                               engine::TSoundCallBack* callback) {
  std::shared_ptr<engine::TSound> s;
  auto it = mCache.find(name);
  if (it == mCache.end()) {
    s = LoadSound(name, group);
    if (s) mCache[name] = s;
  } else {
    s = it->second;
    s->Stop();  // a sound never overlaps itself
  }
  if (!s) return {};
  std::shared_ptr<engine::TSoundInstance> instance = s->Play(loop, 0);
  if (instance) instance->SetCallBack(callback);
  return instance;
}

void tSFXManager::PlayLine(const std::string& id, const std::string& text, int group, tVoxCompletion& record) {
  record.Reset();
  record.Track({});
  std::string file;
  if (IsVoiceEnabled()) {
    std::string base = "audio/vox/" + id;
    if (VoiceFileExists(base + ".ogg"))
      file = base + ".ogg";
    else if (VoiceFileExists(base + ".spx"))
      file = base + ".spx";
  }
  if (!file.empty()) {
    if (std::shared_ptr<engine::TSoundInstance> instance = PlaySound(file, false, group, &record)) {
      record.Track(instance);
      record.FinishIn(instance->GetSound()->GetLength());
      return;
    }
  }
  // No line to hear: done at once, timed as if it were spoken.
  record.Finish();
  record.FinishIn(VoiceLineDuration(text));
}

void tSFXManager::PlayVox(const std::string& id, const std::string& text) {
  KillVox();
  PlayLine(id, text, engine::kGroupVoice, VoxCompletion());
}

void tSFXManager::PlayBGVox(const std::string& id, const std::string& text) {
  KillBGVox();
  PlayLine(id, text, engine::kGroupBackgroundVoice, BGVoxCompletion());
}

void tSFXManager::KillVox() { KillGroup(engine::kGroupVoice); }
void tSFXManager::KillBGVox() { KillGroup(engine::kGroupBackgroundVoice); }
void tSFXManager::KillSFX() { KillGroup(engine::kGroupEffects); }

void tSFXManager::PlaySFX(const std::string& name, bool loop) { PlaySound(name, loop, engine::kGroupEffects, nullptr); }

void tSFXManager::StartMusic(const std::string& name, bool loop, int group, std::string& current,
                             tVoxCompletion* record, bool keepSame) {
  if (record) record->Reset();
  if (keepSame && name == current) return;  // plays on; the record stays reset
  KillGroup(group);
  current = name;
  if (record) record->Track({});
  std::shared_ptr<engine::TSoundInstance> instance = PlaySound(name, loop, group, record);
  if (!record) return;
  if (instance) {
    record->Track(instance);
    record->FinishIn(instance->GetSound()->GetLength());
  } else {
    record->Finish();
    record->FinishIn(2.0f);
  }
}

void tSFXManager::SetMusic(const std::string& name, bool loop) {
  StartMusic(name, loop, engine::kGroupMusic, mMusicName, &MusicCompletion(), true);
}
void tSFXManager::PlayMusic(const std::string& name, bool loop) {
  StartMusic(name, loop, engine::kGroupMusic, mMusicName, &MusicCompletion(), false);
}
// Menu music has no completion queries.
void tSFXManager::SetMenuMusic(const std::string& name, bool loop) {
  StartMusic(name, loop, engine::kGroupMenuMusic, mMenuMusicName, nullptr, true);
}
void tSFXManager::PlayMenuMusic(const std::string& name, bool loop) {
  StartMusic(name, loop, engine::kGroupMenuMusic, mMenuMusicName, nullptr, false);
}

void tSFXManager::KillMusic() {
  mMusicName.clear();
  KillGroup(engine::kGroupMusic);
}

void tSFXManager::KillMenuMusic() {
  mMenuMusicName.clear();
  KillGroup(engine::kGroupMenuMusic);
}

void tSFXManager::KillAll() {
  KillMusic();
  KillMenuMusic();
  KillSFX();
  KillVox();
  KillBGVox();
}

void tSFXManager::KillSingle(const std::string& name) {
  auto it = mCache.find(name);
  if (it != mCache.end() && it->second) it->second->Stop();
}

void tSFXManager::AdjustBGVoxVolume(float scale) {
  if (g_profile) g_profile->SetBGVoxVolumeScale(scale);
}

void tSFXManager::FlushVoxCache() {
  for (auto it = mCache.begin(); it != mCache.end();) {
    if (it->first.find("spx") != std::string::npos)
      it = mCache.erase(it);
    else
      ++it;
  }
}

void tSFXManager::PauseAll() {
  if (engine::TSoundManager* m = engine::TSoundManager::GetInstance()) m->PauseGroup(true, -1);
}

void tSFXManager::ResumeAll() {
  if (engine::TSoundManager* m = engine::TSoundManager::GetInstance()) m->PauseGroup(false, -1);
}

bool tSFXManager::IsVoxDone() const { return VoxCompletion().done; }
bool tSFXManager::IsBGVoxDone() const { return BGVoxCompletion().done; }
bool tSFXManager::IsMusicDone() const { return MusicCompletion().done; }
bool tSFXManager::IsVoxQuiteDone() const { return VoxCompletion().IsQuiteDone(); }
bool tSFXManager::IsBGVoxQuiteDone() const { return BGVoxCompletion().IsQuiteDone(); }
bool tSFXManager::IsMusicQuiteDone() const { return MusicCompletion().IsQuiteDone(); }

// --- voice lines ---

void ConnectSFXProfile(const tSFXProfile* profile) { g_profile = profile; }

bool VoiceFileExists(const std::string& name) {
  engine::TFile f;
  bool ok = f.Open(name, 0);
  f.Close();
  return ok;
}

float VoiceLineDuration(const std::string& text, float talkSpeed) {
  int words = 0, punctuation = 0;
  bool inWord = false;
  // Byte by byte: the bytes after the first of a multi-byte character only
  // continue the word that its first byte started, so the counts are per character.
  for (unsigned char c : text) {
    if (c == ' ') {
      inWord = false;
    } else if (c == '!' || c == ',' || c == '.' || c == '?') {
      ++punctuation;
      inWord = false;
    } else if (!inWord) {
      ++words;
      inWord = true;
    }
  }
  float d = static_cast<float>(words) * 0.2f + 3.0f + static_cast<float>(punctuation) * 0.4f;
  return Lerp(d, d * 0.3f, talkSpeed);
}

float VoiceLineDuration(const std::string& text) {
  return VoiceLineDuration(text, g_profile ? g_profile->TalkSpeed() : 0.0f);
}
