#pragma once
// What every Lua state of the game receives: the front-end state at start-up,
// each scene's state at load, and the scripts of party effects. The start-up
// lists the script APIs once, in their order; preparing a state registers each.
class zuLuaState;

using tScriptApi = void (*)(zuLuaState&);

// Appends an API (one already listed is not added twice).
void AddScriptApi(tScriptApi api);
void ClearScriptApiList();  // tests

// Every listed API on the state, in list order.
void PrepareLuaEnvironment(zuLuaState& L);

// The vocabulary tables and the text-box alignment numbers.
void RegisterScriptConstants(zuLuaState& L);
// The main scene as "scene", when one exists; a scene load replaces it with its own table.
void RegisterMainSceneGlobal(zuLuaState& L);
