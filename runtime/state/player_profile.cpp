/*
 * Keeps players and their settings in the preferences store, ties each player to their rows in the
 * score store by a key, and pushes the current player's settings out to sound, game state and walk
 * clock. The session owns the one profile, and the free functions look it up on each call, falling
 * back to defaults while there is none. Per-player reads find their player through the stored
 * "curuser", so that value has to be written before settings are applied. Player indexes are
 * positions that a deletion can change, while keys stay with their player.
 */
#include "runtime/state/player_profile.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "framework/player_notice.h"
#include "framework/sfx_manager.h"
#include "platform/files.h"
#include "platform/game_state.h"
#include "platform/hiscores.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/prefs_db.h"
#include "platform/sound/sound_manager.h"
#include "platform/window/modal_window.h"
#include "platform/window/window_manager.h"
#include "runtime/state/gamestate.h"
#include "runtime/session.h"

namespace {


constexpr const char* kPrefsFile = "user:prefsdb.dat";
constexpr const char* kHiscoresFile = "user:hiscores.db";
constexpr int kGlobal = engine::TPrefsDB::kGlobal;
// Levels and speeds are stored as whole thousandths: a stored 750 becomes 0.75.
constexpr float kLevelScale = 1000.0f;

void SetGroup(int group, float volume) {
  if (engine::TSoundManager* sm = engine::TSoundManager::GetInstance()) sm->SetGroupVolume(group, volume);
}
void SetMaster(float volume) {
  if (engine::TSoundManager* sm = engine::TSoundManager::GetInstance()) sm->SetMasterVolume(volume);
}

// A key no other player had or will have: what the score store holds for a
// player follows it, so a later player of the same name starts with nothing.
std::string NewPlayerKey() {
  std::random_device rd;
  // Two draws fill the high and low halves of 64 bits. The text is "p" and 16 hex digits, which
  // with the terminator takes 18 of the 24 bytes.
  const uint64_t bits = (static_cast<uint64_t>(rd()) << 32) ^ rd();
  char buf[24];
  std::snprintf(buf, sizeof buf, "p%016llx", static_cast<unsigned long long>(bits));
  return buf;
}

}  // namespace

tPlayerProfile* CreatePlayerProfile() {
  // The store is closed before it is opened again.
  std::unique_ptr<tPlayerProfile>& profile = GameSession().profile;
  // Assigning alone would build the new profile while the old one still held both stores open.
  profile.reset();
  profile = std::make_unique<tPlayerProfile>();
  return profile.get();
}

// Closes the profile and, if asked, deletes the preferences store; the score file stays. The reset
// comes first so that the store is no longer open when its file is removed.
void DestroyPlayerProfile(bool deleteFile) {
  GameSession().profile.reset();
  if (!deleteFile) return;
  std::filesystem::path path = engine::UserFilePath(kPrefsFile);
  if (path.empty()) return;
  std::error_code ec;
  // With an error code the removal does not throw, so a file that is absent or locked is passed
  // over.
  std::filesystem::remove(path, ec);
  std::filesystem::path journal = path;
  // The journal goes with its store, so that a new store under the same name does not meet the old
  // one's journal.
  journal += "-journal";
  std::filesystem::remove(journal, ec);
}

tPlayerProfile* GetPlayerProfile() { return GameSession().profile.get(); }
engine::TPfHiscores* GetProfileHiscores() {
  tPlayerProfile* p = GetPlayerProfile();
  return p ? p->GetHiscores() : nullptr;
}

float GetProfileWalkSpeedFactor() {
  tPlayerProfile* p = GetPlayerProfile();
  return p ? p->GetWalkSpeedFactor() : 1.0f;
}
float GetProfileTalkSpeed() {
  tPlayerProfile* p = GetPlayerProfile();
  return p ? p->GetTalkSpeed() : 0.0f;
}
bool AreProfileSubtitlesShown() {
  // A stored 0 means shown.
  tPlayerProfile* p = GetPlayerProfile();
  return !p || p->GetPrefsDB()->GetInt("subtitle", 0, p->GetCurrentUser()) == 0;
}

// The answer object holds no profile of its own, so the reference stays good when the profile is
// destroyed or replaced.
const tSFXProfile& ProfileForSounds() {
  struct Answer final : tSFXProfile {
    float TalkSpeed() const override { return GetProfileTalkSpeed(); }
    // The class name is needed here: the bare name would call this override again without end.
    void SetBGVoxVolumeScale(float scale) const override { tPlayerProfile::SetBGVoxVolumeScale(scale); }
  };
  static const Answer answer;
  return answer;
}

tPlayerProfile::tPlayerProfile() {
  mPrefs = std::make_unique<engine::TPrefsDB>(kPrefsFile);
  mHiscores = std::make_unique<engine::TPfHiscores>(kHiscoresFile);
  // Adopting needs both stores open, and it runs before SetCurrentUser points the score store at a
  // player's key.
  AdoptScoresKeptByName();
  TellWhatWasRepaired();
  SetCurrentGameMode(0);
  SetCurrentUser(mPrefs->GetInt("curuser", -1, kGlobal));
}

// Defined here because the header only declares the two store types, and the unique_ptr members
// need them complete to delete them.
tPlayerProfile::~tPlayerProfile() = default;

namespace {
std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  // Three items give "A, B and C", two give "A and B", and a single one stands alone.
  for (size_t i = 0; i < items.size(); ++i) out += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  return out;
}
std::string Count(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }
}  // namespace

// Builds one message from the repair reports of both stores and queues it for the player. It also
// changes data: a saved game that was cut is removed from the preferences store here, so this has
// to run before anything offers saved games.
void tPlayerProfile::TellWhatWasRepaired() {
  std::string body;
  const engine::TStoreRepair& prefs = mPrefs->GetRepair();
  if (prefs.setAside) {
    body += "The player file was damaged. It was set aside as \"" + prefs.movedTo + "\" and a new one was made.\n";
    if (prefs.rowsKept == 0) {
      body += "Nothing in it could be read: its players, their saved games and the options are lost.\n";
    } else if (prefs.whole) {
      body += "Everything in it could be read back: nothing is lost.\n";
    } else {
      std::vector<std::string> kept, partial;
      for (int i = 0; i < prefs.playersKept; ++i) {
        const std::string name = GetUserName(i);
        kept.push_back(name.empty() ? "a player whose name was lost" : name);
      }
      body += "Kept: " + (kept.empty() ? std::string("no players") : Joined(kept)) + ".\n";
      // A saved game read only in part would mix old and lost progress: it is not offered.
      for (int g : prefs.cutGroups) {
        // A cut group without a saved game lost only other values, so it adds nothing to the list
        // of lost games.
        if (!tGamestate::HasSavedGameIn(*mPrefs, 0, g)) continue;
        tGamestate::ForgetSavedGame(*mPrefs, 0, g);
        const std::string name = g < 0 ? "" : GetUserName(g);
        partial.push_back(g < 0 ? "the game saved without a player" : name.empty() ? "a player's" : name + "'s");
      }
      if (!partial.empty()) body += "Lost: " + Joined(partial) + " saved game, which could be read only in part.\n";
      if (prefs.playersLost > 0) body += "Lost: " + Count(prefs.playersLost, "player", "players") + ", unreadable.\n";
      for (int g : prefs.cutGroups)
        if (g < 0) body += "Some options may be back at their defaults.\n";
    }
  }
  const engine::TStoreRepair& scores = mHiscores->GetRepair();
  if (scores.setAside) {
    body += "The score file was damaged. It was set aside as \"" + scores.movedTo + "\" and a new one was made.\n";
    if (scores.rowsKept == 0)
      body += "The scores, awards and remembered logins in it are lost.\n";
    else if (scores.whole)
      body += "Every score, award and login in it could be read back: nothing is lost.\n";
    else
      body += "Kept: " + Count(scores.rowsKept, "score, award or login", "scores, awards and logins") +
              "; the rest could not be read and is lost.\n";
  }
  // Both stores opened undamaged, so there is nothing to tell.
  if (body.empty()) return;
  // Each sentence added above ends in a line break; the last one is dropped.
  body.pop_back();
  TellPlayerSoon("Saved data was damaged", body);
}

void tPlayerProfile::ApplyDisplaySettings() {
  // A store without this value starts full screen; a stored value other than 1 gives a window.
  int fullscreen = mPrefs->GetInt("fullscreen", 1, kGlobal);
  engine::TPlatform::GetInstance()->InitDisplay(800, 600, fullscreen == 1, 0, 0);
  ApplyUserSettings();
}

void tPlayerProfile::SaveFullscreenPref() {
  // Records the mode the platform is in now, whoever changed it.
  mPrefs->SetInt("fullscreen", engine::TPlatform::GetInstance()->IsFullScreen() ? 1 : 0, kGlobal, true);
}

int tPlayerProfile::GetCurrentUser() const {
  // With three players, 0 to 2 are accepted and a stored 3 gives -1.
  int cur = mPrefs->GetInt("curuser", -1, kGlobal);
  // A "curuser" left over from a deleted player, or damaged, means no player.
  return cur >= -1 && cur < mPrefs->GetUserCount() ? cur : -1;
}

std::string tPlayerProfile::GetUserName(int index) const { return mPrefs->GetString("name", "", index); }

std::string tPlayerProfile::GetPlayerKey(int index) const {
  return index >= 0 ? mPrefs->GetString("playerkey", "", index) : std::string();
}

std::string tPlayerProfile::KeyOf(int index) {
  std::string key = GetPlayerKey(index);
  // An index outside the list returns before the write below, so no key is ever stored for a
  // player who does not exist.
  if (!key.empty() || index < 0 || index >= GetNumUsers()) return key;
  key = NewPlayerKey();
  // A key that could not be stored is not handed out: the next call would make a different one,
  // and rows kept under the first would be out of reach.
  if (!mPrefs->SetString("playerkey", key, index, true)) {
    engine::Log("tPlayerProfile: player %d has no key of their own; their scores and awards are not kept", index);
    return "";
  }
  return key;
}

void tPlayerProfile::AdoptScoresKeptByName() {
  if (!mHiscores->HasNamedRows()) return;
  // Written before players had keys: each present player takes the rows of
  // their name, the rest belonged to players deleted since.
  const int n = GetNumUsers();
  for (int i = 0; i < n; ++i) {
    const std::string key = KeyOf(i);
    if (!key.empty()) mHiscores->AdoptNamedRows(GetUserName(i), key);
  }
  mHiscores->AdoptNamedRows("", "");  // no player chosen
  // This has to come last, since rows not adopted by now are dropped.
  mHiscores->DropNamedRows();
}
int tPlayerProfile::GetNumUsers() const { return mPrefs->GetUserCount(); }

bool tPlayerProfile::IsNameInUse(const std::string& name) const { return mPrefs->UserHasString("name", name); }

int tPlayerProfile::PlayerInt(const char* key, int def) const { return mPrefs->GetInt(key, def, GetCurrentUser()); }

float tPlayerProfile::GetTalkSpeed() {
  // A negative value means not read yet. The store is asked once, and a later change to
  // "talkspeed" shows only after ResetSpeedCaches or SetCurrentUser; a stored 500 gives 0.5.
  if (mTalkSpeed < 0) mTalkSpeed = static_cast<float>(PlayerInt("talkspeed", 0)) / kLevelScale;
  return mTalkSpeed;
}

float tPlayerProfile::GetWalkSpeed() {
  if (mWalkSpeed < 0) mWalkSpeed = static_cast<float>(PlayerInt("walkspeed", 0)) / kLevelScale;
  return mWalkSpeed;
}

void tPlayerProfile::SetCurrentUser(int index) {
  // An index past the last player is ignored and the current player stays.
  if (index >= GetNumUsers()) return;
  // Any negative index means no player; a stored -7 would only confuse later readers.
  if (index < 0) index = -1;
  // Written first because PlayerInt, which ApplyUserSettings relies on, reads the player from the
  // store.
  mPrefs->SetInt("curuser", index, kGlobal, true);
  // The cached speeds belong to the previous player; left in place, the old walk speed would be
  // sent to the walk clock below.
  mWalkSpeed = mTalkSpeed = -1;
  if (index < 0) {
    // Nobody's scores, awards or login stay reachable once no player is chosen.
    mHiscores->SetPlayer("", "");
    return;
  }
  mHiscores->SetPlayer(KeyOf(index), GetUserName(index));
  ApplyUserSettings();
}

// Reads the current player's settings afresh and pushes them out, so it can be called again after
// any of them changes. Music sets two groups from one level, and group 4 is left to
// SetBGVoxVolumeScale.
void tPlayerProfile::ApplyUserSettings() {
  const float sound = static_cast<float>(PlayerInt("soundlevel", kDefaultSoundLevel)) / kLevelScale;
  const float vox = static_cast<float>(PlayerInt("voxlevel", kDefaultVoxLevel)) / kLevelScale;
  const float music = static_cast<float>(PlayerInt("musiclevel", kDefaultMusicLevel)) / kLevelScale;
  SetGroup(0, sound);
  SetGroup(3, vox);
  SetGroup(1, music);
  SetGroup(2, music);
  // A negative scale keeps the one in force and only recomputes group 4 from the new voice level.
  SetBGVoxVolumeScale(-1);
  const int soundoff = PlayerInt("soundoff", 0);
  SetMaster(soundoff != 0 ? 0.0f : 1.0f);
  engine::TGameState::GetInstance()->SetStateInt("mute", soundoff);
  WriteVolumeFile();
  WalkClockSpeed().SetWalkSpeed(GetWalkSpeed());
}

// Counts UTF-8 characters, not bytes, and cuts only between them: 25 two-byte letters are 50 bytes
// and come back as 20 letters in 40 bytes.
std::string tPlayerProfile::BoundedName(const std::string& name) {
  size_t bytes = 0;
  int chars = 0;
  while (bytes < name.size() && chars < kMaxNameLength) {
    // Steps over the lead byte, then over its continuation bytes, which have the form 10xxxxxx.
    ++bytes;
    while (bytes < name.size() && (static_cast<unsigned char>(name[bytes]) & 0xC0) == 0x80) ++bytes;
    ++chars;
  }
  if (bytes == name.size()) return name;
  engine::Log("tPlayerProfile: a player name of %zu bytes is cut to its first %d characters", name.size(),
              kMaxNameLength);
  return name.substr(0, bytes);
}

void tPlayerProfile::CreateNewUser(const std::string& rawName) {
  const std::string name = BoundedName(rawName);
  const int n = GetNumUsers();
  // The new player starts with the sound settings in force now. They are read before the switch,
  // from the current player or, with none, from the global group.
  const int from = GetCurrentUser();
  const int sound = mPrefs->GetInt("soundlevel", kDefaultSoundLevel, from);
  const int music = mPrefs->GetInt("musiclevel", kDefaultMusicLevel, from);
  const int vox = mPrefs->GetInt("voxlevel", kDefaultVoxLevel, from);
  const int soundoff = mPrefs->GetInt("soundoff", 0, from);
  // The name is written first: if the store refuses it, no other value has been written and the
  // current player is unchanged.
  if (!mPrefs->SetString("name", name, n, true)) {
    engine::Log("tPlayerProfile::CreateNewUser: player '%s' could not be created", name.c_str());
    return;
  }
  mPrefs->SetString("playerkey", NewPlayerKey(), n, true);
  mPrefs->SetInt("soundlevel", sound, n, true);
  mPrefs->SetInt("musiclevel", music, n, true);
  mPrefs->SetInt("voxlevel", vox, n, true);
  mPrefs->SetInt("soundoff", soundoff, n, true);
  engine::TGameState::GetInstance()->SetStateInt("mute", soundoff);
  // SetCurrentUser ignores an index that is not below GetNumUsers(), so the player must be in the
  // store by now.
  SetCurrentUser(n);
}

void tPlayerProfile::ChangeCurrentUserName(const std::string& rawName) {
  const std::string name = BoundedName(rawName);
  const int u = GetCurrentUser();
  // With no current player the name goes to the global group and the score store is left alone.
  if (!mPrefs->SetString("name", name, u, true) || u < 0) return;
  // The scores, awards and login are the player's: the list shows the new name.
  mHiscores->RenamePlayer(KeyOf(u), name);
}

void tPlayerProfile::DeleteUser(int index) {
  // Read before the deletion, after which the index no longer stands for this player.
  const std::string key = GetPlayerKey(index);
  // A refused deletion (no such player) leaves the current player as it was.
  if (!mPrefs->DeleteUser(index)) return;
  // A key is never given again, so rows that cannot be removed now reach nobody.
  if (!key.empty() && !mHiscores->ForgetPlayer(key))
    engine::Log("tPlayerProfile::DeleteUser: the scores of player %d stay in the score store, reached by nobody",
                index);
  // Chooses the player before the deleted one. Of three players, deleting 1 selects 0, and
  // deleting 0 selects 1, the last of the two left. Deleting the only player gives -1, no player.
  int next = index - 1;
  if (next < 0) next = GetNumUsers() - 1;
  SetCurrentUser(next);
}

bool tPlayerProfile::ToggleFullScreen() {
  engine::TPlatform* platform = engine::TPlatform::GetInstance();
  const bool want = !platform->IsFullScreen();
  // The preference is written only after the switch succeeded, so a refused one leaves the stored
  // mode as it was.
  if (!platform->SetFullScreen(want)) return false;
  mPrefs->SetInt("fullscreen", want ? 1 : 0, kGlobal, true);
  return true;
}

void tPlayerProfile::ToggleSoundMute() {
  const int u = GetCurrentUser();
  const int now = (mPrefs->GetInt("soundoff", 0, u) + 1) % 2;
  engine::TGameState* state = engine::TGameState::GetInstance();
  state->SetStateInt("mute", now);
  mPrefs->SetInt("soundoff", now, u, true);
  // The master volume follows QueryMuteGame(), asked once the new "mute" is in place, and not
  // `now` directly.
  SetMaster(state->QueryMuteGame() ? 0.0f : 1.0f);
  WriteVolumeFile();
}

void tPlayerProfile::TogglePlayerFlag(const char* key) {
  const int u = GetCurrentUser();
  // A flag never stored counts as 0, so its first toggle stores 1; for "subtitle" that hides the
  // subtitles.
  mPrefs->SetInt(key, (mPrefs->GetInt(key, 0, u) + 1) % 2, u, true);
}
void tPlayerProfile::ToggleCommentary() { TogglePlayerFlag("commentary"); }
void tPlayerProfile::ToggleSubtitle() { TogglePlayerFlag("subtitle"); }

void tPlayerProfile::SetCurrentGameMode(int mode) {
  if (mode != 0) return;  // the game has one mode
  mGameMode = 0;
  mHiscores->SetLogin(engine::TPfHiscores::kLoginGameMode, kGameModeName);
}

// Group 4 plays at the player's voice level times a scale kept in the session: level 950 and scale
// 0.5 give 0.475. A negative argument recomputes with the kept scale, which is what a change of
// voice level needs.
void tPlayerProfile::SetBGVoxVolumeScale(float scale) {
  tPlayerProfile* p = GetPlayerProfile();
  if (!p) return;
  float& kept = GameSession().bgVoxScale;
  if (scale >= 0) {
    if (scale == kept) return;
    kept = scale;
  } else if (kept < 0) {
    // A negative kept scale means none was set so far, and full level is used.
    kept = 1;
  }
  SetGroup(4, static_cast<float>(p->PlayerInt("voxlevel", kDefaultVoxLevel)) / kLevelScale * kept);
}

void tPlayerProfile::SetMusicVolumeScale(float scale) {
  tPlayerProfile* p = GetPlayerProfile();
  float& kept = GameSession().musicScale;
  if (!p || scale == kept) return;
  kept = scale;
  // The scale multiplies the player's own level and does not replace it: level 750 and scale 0.5
  // give 0.375 for both groups.
  const float music = static_cast<float>(p->PlayerInt("musiclevel", kDefaultMusicLevel)) / kLevelScale;
  SetGroup(1, music * scale);
  SetGroup(2, music * scale);
}

namespace {
// Pops modal windows that have a parent, top first; stops after popping one
// named stopAfter (empty: down to the root screen).
void PopModalsTo(const std::string& stopAfter) {
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  if (!wm) return;
  for (;;) {
    engine::TModalWindow* top = wm->GetTopModal();
    if (!top || !top->GetParent()) return;
    // Copied before the pop, after which the window may be gone.
    const std::string name = top->GetName();
    // A pop that does nothing would loop for ever.
    if (!wm->DoPopModal(top->GetIdString())) return;
    if (!stopAfter.empty() && name == stopAfter) return;
  }
}
}  // namespace

void tPlayerProfile::QuitToMainMenu() { PopModalsTo(""); }
// The "gametop" window is popped as well. If none is on the stack, this goes as far as
// QuitToMainMenu does.
void tPlayerProfile::QuitToLastMenu() { PopModalsTo("gametop"); }
