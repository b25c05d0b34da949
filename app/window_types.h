#pragma once
// The game's window types in their fixed order; called once at start-up.
void AddGameWindowTypes();
