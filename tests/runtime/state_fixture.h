#pragma once
// A user folder with its preferences store, and a fresh session for each test.
#include "runtime/session.h"
#include "runtime/state/gamestate.h"
#include "runtime/state/player_profile.h"
#include "runtime/state/scene_list.h"
#include "support/prefs_fixture.h"

namespace garvo_test {

class StateTest : public PrefsTest {
 protected:
  // Made before the members of a derived fixture, which may hold on to the game state.
  StateTest() { NewGameSession(); }
  void TearDown() override {
    // The profile closes its store while the user folder is still mounted.
    EndGameSession();
    PrefsTest::TearDown();
  }
};

}  // namespace garvo_test
