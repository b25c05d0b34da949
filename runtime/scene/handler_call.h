#pragma once
// Protected calls of script handlers in a scene's Lua state: the runtime's
// handlers never raise; a failure is reported under the handler's title.
#include <string>

#include "framework/lua_state.h"

class tGirl;

// Calls the function below nargs arguments on S's stack; reports an error
// under title. The integer result when wantResult (0 when the call failed or
// the result is not a number); the stack is left as before the function.
int ProtectedHandlerCall(zuLuaState& S, int nargs, bool wantResult, const char* title);

// Pushes the global function name of S; false (nothing pushed) when it is none.
bool PushGlobalFunction(zuLuaState& S, const char* name);
// Pushes actor.table[key] when it is a function; false (nothing pushed) otherwise.
bool PushActorFunction(zuLuaState& S, tGirl& actor, const char* key);
// Pushes the actor's table (nil when it has none).
void PushActorTable(zuLuaState& S, tGirl& actor);
