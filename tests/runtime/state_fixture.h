#pragma once
// A user folder with its preferences store, and the game state, links and
// lists put back to their start between tests.
#include "runtime/state/player_profile.h"
#include "runtime/state/scene_list.h"
#include "runtime/state/gamestate.h"
#include "runtime/state/state_links.h"
#include "support/prefs_fixture.h"

namespace garvo_test {

class StateTest : public PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    Clean();
  }
  void TearDown() override {
    Clean();
    PrefsTest::TearDown();
  }
  static void Clean() {
    DestroyPlayerProfile(false);
    tPlayerProfile::ResetVolumeScales();
    ResetStateLinks();
    GetGamestate().Reset();
    GetGamestate().SetScene("", false);
    GetGamestate().SetScene("", true);
    GetSceneList().clear();
    GetAwardList().Clear();
    GetRankList().Clear();
  }
};

}  // namespace garvo_test
