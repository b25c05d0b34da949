#pragma once
// The profile's script globals and STARTMODE, on the front-end script's state.
class zuLuaState;

void RegisterProfileBindings(zuLuaState& L);
