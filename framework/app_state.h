#pragma once
// What the event hook keeps of the player's input and the application's focus,
// and the small helpers behind the game's script globals of the same names.
#include <string>

// The held left button as the event hook tracks it.
bool IsMouseButtonDown();
void SetMouseButtonDown(bool held);
bool IsApplicationActive();
void SetApplicationActive(bool active);

// Shows or hides the first window of that whole name, from the top modal down its parents.
bool SetWindowVisible(const std::string& name, bool visible);
bool IsVoiceEnabled();
void LaunchPrivacyPolicy();

// Tests: back to the state before the first event.
void ResetStartupState();
