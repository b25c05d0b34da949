#pragma once
// The engine settings the game sets by name before the engine starts.

// Sets the start-up settings in their fixed order.
void ApplyEngineSettings();
