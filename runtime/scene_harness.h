#pragma once
// Test-script access to the active scene's own Lua state.

// Registers "SceneEval(text) -> string or nil" for test scripts.
void RegisterSceneHarness();
