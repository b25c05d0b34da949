#pragma once
// The game's start-up contract with the engine: the five callbacks handed to
// EngineMain.
#include "platform/events.h"

// The front-end script init runs: its first slice opens the first menu.
inline constexpr const char* kFrontEndScript = "scripts/mainloop.lua";

bool pfInit(const char* commandLine);
bool GameEventHook(const engine::TEvent& event);
bool GameDraw();
bool GameUpdate(float elapsedSeconds);
void GameShutdown();
