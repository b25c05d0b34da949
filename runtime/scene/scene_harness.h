#pragma once
// Test-script access to the active scene's own Lua state.

// Registers "SceneEval(text) -> string or nil" and "PointingText() -> string" for test scripts.
void RegisterSceneHarness();
