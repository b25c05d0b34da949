// The scene's speech style: what its pointing text and the choice box look like.
#include "framework/lua_obj.h"
#include "runtime/scene.h"
#include "runtime/speech_style.h"

int tScene::SetSaySpec(zuLuaState& L) {
  saySpec = ReadSpeechSpecArg(L.GetState(), 2);
  choices.style = saySpec;
  return 0;
}

int tScene::ModifySaySpec(zuLuaState& L) {
  lua_State* S = L.GetState();
  if (lua_type(S, 2) != LUA_TTABLE) return 0;
  lua_pushvalue(S, 2);
  zuLuaTable table(S, "sayspec");
  saySpec.ReadTable(table);
  return 0;
}
