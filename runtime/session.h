#pragma once
// tGameSession: the one owner of the game's state for a run: the main scene
// and the close-up over it, the game state with its bags, the lists of
// "quest/scenelist.lua", the HUD state and the player profile. Start-up makes
// it and shutdown ends it, while the engine, SDL and Lua still stand; the
// accessors the game uses (GetMainScene, GetGamestate, GetAwardList, ...) read
// it. A test makes a fresh one.
#include <memory>
#include <vector>

#include "platform/string_table.h"
#include "platform/types.h"
#include "runtime/game/game_hud.h"
#include "runtime/scene/script_globals.h"
#include "runtime/state/gamestate.h"
#include "runtime/state/scene_list.h"

class tScene;
class tPlayerProfile;
class tItemScenes;
class tItemCursors;
class tBagStrips;
class tWalkClockSpeed;

class tGameSession {
 public:
  tGameSession();
  ~tGameSession();
  tGameSession(const tGameSession&) = delete;
  tGameSession& operator=(const tGameSession&) = delete;

  // The scene the game screen plays and the close-up opened over it. A test
  // may point them at scenes of its own; the session deletes only its own.
  tScene* mainScene = nullptr;
  tScene* subScene = nullptr;
  std::unique_ptr<tScene> ownMainScene;
  std::unique_ptr<tScene> ownSubScene;
  // The strings every scene starts from, read at the first scene load.
  engine::TStringTable sharedStrings;
  bool sharedStringsLoaded = false;
  // A pointing refresh an actor asked for, done at the next game step.
  bool pointingRefresh = false;

  tGamestate gamestate;

  // The lists "quest/scenelist.lua" declares, and the scene last chosen.
  std::vector<tSceneListEntry> sceneList;
  int currentSceneIndex = 0;
  tAwardList awards;
  tRankList ranks;

  tHUDState hud;
  // The look scripts set for the run: item captions, tooltips, background voices' text.
  engine::TFloatColor captionIn{0, 1, 0, 1};
  engine::TFloatColor captionEdge{1, 0, 0, 1};
  tToolTipStyle toolTip;
  float bgVoxTextAlpha = 1.0f;

  std::unique_ptr<tPlayerProfile> profile;
  // The scales scenes put on the background voices and the music (-1: none given yet).
  float bgVoxScale = -1;
  float musicScale = -1;

  // What the game state, the bags and the profile ask of the scenes, the
  // cursors, the HUD strips and the walk clock: the real ones, unless a test
  // connects a fake of its own (which must outlive its use).
  tItemScenes* itemScenes;
  tItemCursors* itemCursors;
  tBagStrips* bagStrips;
  tWalkClockSpeed* walkClock;
};

// The running session; a test or tool that started none gets one at first use.
tGameSession& GameSession();
// Ends the session there is and makes a fresh one (start-up; test set-up).
tGameSession& NewGameSession();
// Deletes the session and everything it owns (shutdown). Nothing happens when there is none.
void EndGameSession();
