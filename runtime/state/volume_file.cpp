#include "runtime/state/volume_file.h"

#include <cstdio>

#include "runtime/state/player_profile.h"
#include "platform/files.h"
#include "platform/game_state.h"
#include "platform/platform.h"
#include "platform/prefs_db.h"
#include "platform/string_table.h"

namespace {

std::string Row(const char* label, int value) {
  std::string row = "<Row>\n<Cell ss:StyleID=\"s21\"><Data ss:Type=\"String\">";
  row += label;
  row += "</Data></Cell>\n<Cell ss:StyleID=\"s21\"><Data ss:Type=\"String\">";
  row += std::to_string(value);
  row += "</Data></Cell>\n</Row>";
  return row;
}

}  // namespace

int VolumeFileValue(int level) {
  // The loudness curve is cubic; the product runs wide and is kept as a float,
  // so 950 gives 85 and 750 gives 42.
  const float x = static_cast<float>(level) / 1000.0f;
  const long double wide = (static_cast<long double>(x) * x * 100.0L) * x;
  return static_cast<int>(static_cast<float>(wide));
}

std::string VolumeFileText(int musicLevel, int sfxLevel, int voxLevel) {
  return Row("FLASH_musicvolume", VolumeFileValue(musicLevel)) + "\n" +
         Row("FLASH_sfxvolume", VolumeFileValue(sfxLevel)) + "\n" +
         Row("FLASH_voxvolume", VolumeFileValue(voxLevel)) + "\n";
}

void tPlayerProfile::WriteVolumeFile() {
  int music = 0, sfx = 0, vox = 0;
  engine::TGameState* state = engine::TGameState::GetInstance();
  if (!(state && state->QueryMuteGame())) {
    const int u = GetCurrentUser();
    music = mPrefs->GetInt("musiclevel", kDefaultMusicLevel, u);
    sfx = mPrefs->GetInt("soundlevel", kDefaultSoundLevel, u);
    vox = mPrefs->GetInt("voxlevel", kDefaultVoxLevel, u);
  }
  const std::string text = VolumeFileText(music, sfx, vox);
  // A returning player's file holds these values already. Rewriting it anyway
  // (truncated, then written) has the file system start a write-back each time,
  // which costs a start up to several milliseconds.
  std::string held;
  if (!engine::ReadWholeFile(kVolumeFile, held) || held != text) {
    engine::TFile file;
    if (file.Open(kVolumeFile, engine::TFile::kWrite)) {
      file.Write(text.data(), text.size());
      file.Close();
    }
  }
  // A failed write is not reported: the table then reads whatever the file holds.
  if (engine::TPlatform* platform = engine::TPlatform::GetInstance())
    if (engine::TStringTable* table = platform->GetStringTable()) table->Load(kVolumeFile);
}
