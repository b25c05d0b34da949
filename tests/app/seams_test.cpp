// The real start-up answers what the lower folders ask: the sound manager
// times lines at the player's talk speed and scales the background voice
// through the profile.
#include <gtest/gtest.h>

#include "framework/sfx_manager.h"
#include "platform/prefs_db.h"
#include "platform/sound/sound_manager.h"
#include "runtime/game_screen_fixture.h"
#include "runtime/state/player_profile.h"

namespace {

using SeamsTest = garvo_test::GameScreenTest;

TEST_F(SeamsTest, TheSoundManagerAsksThePlayersProfile) {
  tPlayerProfile* profile = GetPlayerProfile();
  ASSERT_NE(profile, nullptr);
  engine::TSoundManager* sm = engine::TSoundManager::GetInstance();
  ASSERT_NE(sm, nullptr);
  profile->CreateNewUser("Anna");
  profile->GetPrefsDB()->SetInt("talkspeed", 500, 0, true);
  profile->GetPrefsDB()->SetInt("voxlevel", 800, 0, true);
  profile->SetCurrentUser(0);

  EXPECT_NEAR(VoiceLineDuration("Hello there, sailor!"), 2.86f, 1e-5);  // 4.4 s at the slowest
  tSFXManager* sfx = tSFXManager::GetInstance();
  ASSERT_NE(sfx, nullptr);
  sfx->AdjustBGVoxVolume(0.5f);
  EXPECT_FLOAT_EQ(sm->GetGroupVolume(4), 0.4f);
}

}  // namespace
