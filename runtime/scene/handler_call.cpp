/*
 * Finds script handlers and runs them under protection. A caller pushes a function, then its
 * arguments, and ProtectedHandlerCall consumes them all, so a false from a push must also skip the
 * arguments and the call.
 */
#include "runtime/scene/handler_call.h"

#include <memory>

#include "framework/lua_obj.h"
#include "framework/script_error.h"
#include "runtime/actor/actor.h"

int ProtectedHandlerCall(zuLuaState& S, int nargs, bool wantResult, const char* title) {
  if (S.PCall(nargs, wantResult ? 1 : 0, 0) != 0) {
    GlobalLuaError(title, S.IsString(-1) ? S.ToString(-1) : std::string("error object is not a string"));
    S.Pop(1);
    return 0;
  }
  if (!wantResult) return 0;
  // One result is requested even from a handler that returns nothing, so nil arrives here and
  // gives 0.
  int result = S.IsNumber(-1) ? S.ToInteger(-1) : 0;
  S.Pop(1);
  return result;
}

bool PushGlobalFunction(zuLuaState& S, const char* name) {
  if (!S.IsValid()) return false;
  S.GetGlobal(name);
  if (S.IsFunction(-1)) return true;
  S.Pop(1);
  return false;
}

bool PushActorFunction(zuLuaState& S, tGirl& actor, const char* key) {
  if (!actor.GetTable()) return false;
  std::unique_ptr<zuLuaObj> fn = actor.GetTable()->GetObj(key);
  if (!fn->IsFunction()) return false;
  fn->PushTo(S);
  return true;
}

void PushActorTable(zuLuaState& S, tGirl& actor) {
  if (actor.GetTable())
    actor.GetTable()->PushTo(S);
  else
    S.PushNil();
}
