#pragma once
// The game's pause state and the process-wide game screen. Pause is a flag, not
// a counter: ExitPause may run twice (after a movie) and simply resumes.

class TGame;

bool IsPaused();
// Pauses the game clock; with sounds true every game sound pauses too.
void EnterPause(bool sounds);
void ExitPause();
// A dialog that holds the pause while it is up. Dialogs stand one over another,
// so the game leaves the pause (ExitPause) only when the last hold is released.
void HoldPause();
void ReleasePause();
// Starts (or resumes) the game clock and clears the pause.
void StartGameClock();
// Walk animations run at 1 + 2 x walk speed (0 to 1).
void SetWalkClockSpeed(float walkSpeed);

// True from a space key-down to its key-up over the game screen: the actors
// show their hotspots meanwhile. Pausing clears it.
bool IsSpaceHeld();
void SetSpaceHeld(bool held);

// The first live game screen, or null.
TGame* GetGameScreen();
void SetGameScreen(TGame* game);
bool IsGameRunning();
