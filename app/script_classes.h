#pragma once
// The game's script classes in their fixed order; called once at start-up
// before any Lua state is prepared.
void AddGameScriptClasses();
