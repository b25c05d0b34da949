/*
 * Loads the player's settings into the controls, applies volume changes while a slider moves and
 * stores the sliders on request. PostChildrenInit sets the controls, OnMessage passes slider
 * values to the sound groups, and SaveVolumes writes them to the preferences. Scripts reach
 * SaveVolumes through a global that is bound as long as the window lives. The check buttons are
 * only set here; their states are not among the values SaveVolumes stores.
 */
#include "frontend/options_window.h"

#include "framework/sfx_manager.h"
#include "framework/window_helpers.h"
#include "runtime/state/player_profile.h"
#include "platform/window/window_global.h"
#include "platform/platform.h"
#include "platform/prefs_db.h"
#include "platform/sound/sound_manager.h"
#include "platform/window/button.h"
#include "platform/window/slider.h"
#include "runtime/state/gamestate.h"

// Loading and saving both walk this table, so a slider is read and written under the same key. The
// null row ends both loops and must stay last. The numbers are the levels used when nothing is
// stored.
const TOptions::SliderRow TOptions::kSliders[] = {
    {"sfxlevelslider", "soundlevel", 750},
    {"musiclevelslider", "musiclevel", 750},
    {"voxlevelslider", "voxlevel", 950},
    {"walkspeedslider", "walkspeed", 0},
    {"talkspeedslider", "talkspeed", 0},
    {nullptr, nullptr, 0},
};

namespace {

constexpr const char* kSaveVolumes = "SaveVolumes";
// Stored levels are whole thousandths of the slider's value: 750 in the preferences puts a slider
// at 0.75.
constexpr float kLevelScale = 1000.0f;

int lf_SaveVolumes(lua_State* L) {
  if (TOptions* w = engine::BoundWindow<TOptions>(L)) w->SaveVolumes();
  return 0;
}

int CurrentUser(tPlayerProfile* p) { return p ? p->GetCurrentUser() : engine::TPrefsDB::kGlobal; }

// Without a profile there are no preferences to ask, so the controls open at their defaults.
int Level(tPlayerProfile* p, const char* key, int def) {
  return p ? p->GetPrefsDB()->GetInt(key, def, CurrentUser(p)) : def;
}

void SetGroup(int group, float volume) {
  if (engine::TSoundManager* sm = engine::TSoundManager::GetInstance()) sm->SetGroupVolume(group, volume);
}

void PlaySample(const char* name, int group) {
  if (tSFXManager* sfx = tSFXManager::GetInstance()) sfx->PlaySound(name, false, group, nullptr);
}

}  // namespace

TOptions::TOptions() { engine::BindWindowGlobal(kSaveVolumes, &lf_SaveVolumes, this); }

TOptions::~TOptions() { engine::UnbindWindowGlobal(kSaveVolumes, &lf_SaveVolumes, this); }

std::unique_ptr<engine::TWindow> TOptions::Create() { return std::make_unique<TOptions>(); }

void TOptions::PostChildrenInit(engine::TWindowStyle& style) {
  TWindow::PostChildrenInit(style);
  tPlayerProfile* profile = GetPlayerProfile();
  auto button = [this](const char* name) { return engine::WindowCast<engine::TButton>(FindChildWindow(name, -1)); };

  // Taken from the platform's present state, not from the preferences.
  if (engine::TButton* b = button("fullscreen")) b->SetToggleState(engine::TPlatform::GetInstance()->IsFullScreen());
  if (engine::TButton* b = button("mutebox")) b->SetToggleState(Level(profile, "soundoff", 0) == 1);
  for (const SliderRow* row = kSliders; row->slider; ++row) {
    // With notification: the levels reach the sound groups once as the screen opens.
    if (auto* s = engine::WindowCast<engine::TSlider>(FindChildWindow(row->slider, -1)))
      s->SetValue(static_cast<float>(Level(profile, row->key, row->defaultLevel)) / kLevelScale, true);
  }
  // With the award, commentary_on is set from the preferences and commentary_off is hidden.
  // Without it commentary_on is hidden and commentary_off stays as the layout has it.
  const bool ballooning = GetGamestate().HasAward(kCommentaryAward);
  if (engine::TButton* b = button("commentary_on")) {
    if (ballooning)
      b->SetToggleState(Level(profile, "commentary", 0) == 1);
    else
      WindowSetShown(b, false);
  }
  if (ballooning)
    if (engine::TButton* b = button("commentary_off")) WindowSetShown(b, false);
  // A stored 0 means subtitles shown.
  if (engine::TButton* b = button("subtitle")) b->SetToggleState(Level(profile, "subtitle", 0) == 0);
}

bool TOptions::OnMessage(const engine::TMessage& m) {
  if (m.kind != engine::kMsgSliderChanged && m.kind != engine::kMsgSliderReleased) return TWindow::OnMessage(m);
  // The message carries the sender's id, not a pointer. If it does not lead to a slider, the base
  // class gets the message.
  auto* slider = engine::WindowCast<engine::TSlider>(engine::TWindow::FromId(m.sender));
  if (!slider) return TWindow::OnMessage(m);
  const std::string& name = slider->GetName();
  if (m.kind == engine::kMsgSliderChanged) {
    const float v = slider->GetValue();
    if (name == "sfxlevelslider") {
      SetGroup(0, v);
    } else if (name == "musiclevelslider") {
      // One slider drives two groups, so both get the same value and stay level with each other.
      // The voice slider does the same with groups 3 and 4.
      SetGroup(1, v);
      SetGroup(2, v);
    } else if (name == "voxlevelslider") {
      SetGroup(3, v);
      SetGroup(4, v);
    } else {
      return false;  // the speeds act only once saved
    }
    return true;
  }
  // Let go: a sample at the new volume; the message goes on up.
  if (name == "sfxlevelslider")
    PlaySample("audio/sfx/button_rollover", 0);
  else if (name == "musiclevelslider")
    PlaySample("audio/sfx/button_rollover_music", 1);
  else if (name == "voxlevelslider")
    PlaySample("audio/sfx/button_rollover_vox", 3);
  return false;
}

void TOptions::SaveVolumes() {
  tPlayerProfile* profile = GetPlayerProfile();
  // With no profile there is nowhere to store the levels, so the call does nothing.
  if (!profile) return;
  engine::TPrefsDB* prefs = profile->GetPrefsDB();
  const int u = profile->GetCurrentUser();
  for (const SliderRow* row = kSliders; row->slider; ++row) {
    // A slider the layout leaves out is skipped, and its stored value stays as it was.
    if (auto* s = engine::WindowCast<engine::TSlider>(FindChildWindow(row->slider, -1)))
      // The product runs wide, as the level was always taken: 0.7 is kept as 699.
      prefs->SetInt(row->key, static_cast<int>(static_cast<double>(s->GetValue()) * kLevelScale), u, true);
  }
  profile->WriteVolumeFile();
  // The speed caches are reset after the new values are stored and before the walk speed is read
  // back, so that the walk clock gets the speed just saved and not the former one.
  profile->ResetSpeedCaches();
  WalkClockSpeed().SetWalkSpeed(profile->GetWalkSpeed());
}
