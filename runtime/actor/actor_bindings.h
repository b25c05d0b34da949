#pragma once
// The script methods of "tGirl" (the bind function of its class record).
class zuLuaState;
struct lua_State;

void RegisterActorMethods(zuLuaState& L);

// The "bubble" value of a speech style table, on the top of the stack: a
// boolean is 1 or 0, a number its integer value, anything else 0. Pops it.
int ReadBubbleValue(lua_State* L);
