#pragma once
// The script APIs: which globals each Lua state of the game receives, in the
// order they are registered.
class zuLuaState;

// Lists what every state receives (the front end, each scene, each party
// effect); called once at start-up, after the script classes are listed.
void AddGameScriptApis();
// The front-end state before "scripts/mainloop.lua" runs.
void RegisterFrontEndScriptApis(zuLuaState& L);
// The front-end state after the script's first slice: "zuSetStatus" through
// "SetWindowVisible".
void RegisterStartupBindings(zuLuaState& L);
