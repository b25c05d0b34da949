#include "app/seams.h"

#include "framework/atlas_image.h"
#include "framework/global_flash.h"
#include "framework/metrics.h"
#include "framework/sfx_manager.h"
#include "runtime/game/game_screen.h"
#include "runtime/scene/scene.h"
#include "runtime/state/player_profile.h"

void ConnectSeams() {
  // The metrics ask the active scene's name.
  tMetrics::ConnectSceneName(&ActiveSceneNameForMetrics());
  // The sound manager asks the profile for the talk speed and the background voice's level.
  ConnectSFXProfile(&ProfileForSounds());
  // An atlas image asks the main scene for its frame and the HUD for its offset.
  tAtlasImage::ConnectSource(&AtlasImageSourceForScenes());
  // The movie overlay opens and closes the game screen's movie window.
  tGlobalFlash::ConnectScreen(&GameScreenForMovies());
  // The modal base's "transition" child answers as a tModalTransition itself: nothing to connect.
  // A bag's strip and the game screen's choice box answer as a tItemStrip and a tChoiceBox
  // themselves; what the game state asks of the scenes, the cursors, the strips and the walk
  // clock is connected by each new session (runtime/session.cpp).
}

void DisconnectSeams() {
  tMetrics::ConnectSceneName(nullptr);
  ConnectSFXProfile(nullptr);
  tAtlasImage::ConnectSource(nullptr);
  tGlobalFlash::ConnectScreen(nullptr);
}
