#pragma once
// What the game screen keeps for the whole run, beside the screen itself: the
// step counter, the HUD and diary switches, the HUD offset, the default
// inventory text, the pointing-refresh request and the cheat toggles. The
// script globals that read and set them live here too.
#include <cstdint>
#include <string>

#include "framework/vec2.h"


// Counts game steps for the whole run; drives the diary pulse.
int32_t GetGameStepCounter();
int32_t AdvanceGameStepCounter();

bool IsDiaryEnabled();
bool IsHUDEnabled();
// Store the flag and show or hide the diary button / the HUD windows at once.
void SetDiaryEnable(bool on);
void SetHUDEnable(bool on);
const zuVec2& GetHUDOffset();
void SetHUDOffset(const zuVec2& offset);
const std::string& GetDefaultInventoryText();
void SetDefaultInventoryWindowText(const std::string& text);

// Player preferences the scripts ask for (defaults when no profile exists).
bool IsSubtitleEnabled();
bool IsCommentaryEnabled();

// The engine setting "cheatmode" (or else "debug_cheatmode") as a non-zero integer.
bool IsCheatMode();

// The debug views the cheat keys switch; read by the drawing, pointing and actor code.
struct tCheatToggles {
  int zoneOutlines = 0;
  int sceneDebugView = 0;
  int meshDebugView = 0;
  int actorIndex = 0;  // steps 0, 1, 0, ...
  bool actorDebug = false;
  // The path-planner switch lives with the path finder (tPathFinder).
};
tCheatToggles& GetCheatToggles();

// What the functions above keep; the session holds it.
struct tHUDState {
  int32_t stepCounter = 0;
  bool diaryEnabled = true;
  bool hudEnabled = true;
  zuVec2 hudOffset;
  std::string defaultInventoryText;
  tCheatToggles cheats;
};

