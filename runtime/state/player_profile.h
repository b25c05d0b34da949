#pragma once
// tPlayerProfile: owns the preferences store ("user:prefsdb.dat") and the
// high-score client; keeps the players, the current player and their
// settings, and applies them to the sound groups, the volume file and the walk
// clock. With no current player (or a stale "curuser") every per-player read
// and write goes to the global group.
#include <memory>
#include <string>

class tSFXProfile;

namespace engine {
class TPfHiscores;
class TPrefsDB;
}  // namespace engine

// What the profile's walk speed is applied to: the walk clock runs 1 + 2 x
// walkSpeed as fast as the game clock. The game screen's clocks answer it
// through the session.
class tWalkClockSpeed {
 public:
  virtual void SetWalkSpeed(float walkSpeed) = 0;

 protected:
  ~tWalkClockSpeed() = default;
};
tWalkClockSpeed& WalkClockSpeed();

class tPlayerProfile {
 public:
  static constexpr const char* kGameModeName = "garvo_story_mode";
  static constexpr int kDefaultSoundLevel = 750;
  static constexpr int kDefaultMusicLevel = 750;
  static constexpr int kDefaultVoxLevel = 950;
  // A player name holds at most this many characters, as the name box does.
  static constexpr int kMaxNameLength = 20;
  static std::string BoundedName(const std::string& name);

  tPlayerProfile();
  ~tPlayerProfile();
  tPlayerProfile(const tPlayerProfile&) = delete;
  tPlayerProfile& operator=(const tPlayerProfile&) = delete;

  engine::TPrefsDB* GetPrefsDB() const { return mPrefs.get(); }
  engine::TPfHiscores* GetHiscores() const { return mHiscores.get(); }

  void ApplyDisplaySettings();
  void SaveFullscreenPref();

  // "curuser", or -1 when it names no player.
  int GetCurrentUser() const;
  std::string GetUserName(int index) const;
  std::string GetCurrentUserName() const { return GetUserName(GetCurrentUser()); }
  // The key under which the score store keeps a player's scores, awards and
  // remembered logins ("playerkey"): it stays with the player through a
  // rename and is never given to another. Empty for no player.
  std::string GetPlayerKey(int index) const;
  int GetNumUsers() const;
  bool IsNameInUse(const std::string& name) const;

  float GetTalkSpeed();
  float GetWalkSpeed();
  float GetWalkSpeedFactor() { return 1.0f + 2.0f * GetWalkSpeed(); }

  void SetCurrentUser(int index);
  void ApplyUserSettings();
  void CreateNewUser(const std::string& name);
  void ChangeCurrentUserName(const std::string& name);
  void DeleteUser(int index);

  bool ToggleFullScreen();
  void ToggleSoundMute();
  void ToggleCommentary();
  void ToggleSubtitle();
  void SetCurrentGameMode(int mode);
  int GetGameMode() const { return mGameMode; }
  void LogHighScore() {}  // nothing to do: scores are recorded where they change
  void WriteVolumeFile();  // volume_file.cpp
  // The next speed reads go to the store again.
  void ResetSpeedCaches() { mWalkSpeed = mTalkSpeed = -1; }

  void QuitToMainMenu();
  void QuitToLastMenu();

  // Process-wide: they do nothing while no profile exists.
  static void SetBGVoxVolumeScale(float scale);
  static void SetMusicVolumeScale(float scale);

 private:
  int PlayerInt(const char* key, int def) const;
  // GetPlayerKey, giving the player a key first when they have none.
  std::string KeyOf(int index);
  void AdoptScoresKeptByName();
  // A store found damaged at the open: the player is told what was kept and what was lost.
  void TellWhatWasRepaired();
  void TogglePlayerFlag(const char* key);

  float mWalkSpeed = -1;
  float mTalkSpeed = -1;
  std::unique_ptr<engine::TPrefsDB> mPrefs;
  std::unique_ptr<engine::TPfHiscores> mHiscores;
  int mGameMode = 0;
};

tPlayerProfile* CreatePlayerProfile();
void DestroyPlayerProfile(bool deleteFile);
tPlayerProfile* GetPlayerProfile();
engine::TPfHiscores* GetProfileHiscores();

// What other parts read from the profile, with the defaults they get while no
// profile exists: walk-speed factor 1, talk speed 0, subtitles shown.
float GetProfileWalkSpeedFactor();
float GetProfileTalkSpeed();
bool AreProfileSubtitlesShown();

// The profile's answer to the sound manager: the current profile's talk
// speed and background voice level, of whichever profile exists when asked.
const tSFXProfile& ProfileForSounds();
