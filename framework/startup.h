#pragma once
// The game's start-up contract with the engine: the five callbacks handed to
// EngineMain, and the few script globals they register.
#include "platform/events.h"

// The front-end script init runs: its first slice opens the first menu.
inline constexpr const char* kFrontEndScript = "scripts/mainloop.lua";

bool pfInit(const char* commandLine);
bool GameEventHook(const engine::TEvent& event);
bool GameDraw();
bool GameUpdate(float elapsedSeconds);
void GameShutdown();

// The held left button as the event hook tracks it.
bool IsMouseButtonDown();
bool IsApplicationActive();

// Shows or hides the first window of that name, from the top modal down its parents.
bool SetWindowVisible(const char* name, bool visible);
bool IsVoiceEnabled();
void LaunchPrivacyPolicy();

// Tests: back to the state before the first event.
void ResetStartupState();
