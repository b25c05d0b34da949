#pragma once
// What every Lua state of the game receives: the front-end state at start-up,
// each scene's state at load, and the scripts of party effects.
class zuLuaState;

void PrepareLuaEnvironment(zuLuaState& L);
// The vocabulary tables and the text-box alignment numbers.
void RegisterScriptConstants(zuLuaState& L);
