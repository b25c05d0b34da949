#pragma once
// The script methods of "tGirl" (the bind function of its class record).
class zuLuaState;

void RegisterActorMethods(zuLuaState& L);
