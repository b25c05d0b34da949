#pragma once
// The script methods of "tScene" (the bind function of its class record).
class zuLuaState;

void RegisterSceneMethods(zuLuaState& L);
