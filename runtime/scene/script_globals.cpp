#include "runtime/scene/script_globals.h"

#include "platform/lua_values.h"
#include "framework/lua_state.h"
#include "framework/metrics.h"
#include "framework/script_error.h"
#include "platform/files.h"
#include "runtime/game/game_hud.h"

tToolTipStyle& GetToolTipStyle() {
  static tToolTipStyle style;
  return style;
}

namespace {

int lf_SetToolTipFillColor(lua_State* S) {
  zuLuaState L(S);
  GetToolTipStyle().fill = LuaGet<engine::TFloatColor>(L, 1);
  return 0;
}

int lf_SetToolTipEdgeColor(lua_State* S) {
  zuLuaState L(S);
  GetToolTipStyle().edge = LuaGet<engine::TFloatColor>(L, 1);
  return 0;
}

int lf_SetToolTipMargins(lua_State* S) {
  zuLuaState L(S);
  GetToolTipStyle().marginX = LuaGet<int>(L, 1);
  GetToolTipStyle().marginY = LuaGet<int>(L, 2);
  return 0;
}

int lf_IsCheatMode(lua_State* S) {
  lua_pushboolean(S, IsCheatMode());
  return 1;
}

int lf_Color8888(lua_State* S) {
  zuLuaState L(S);
  engine::TFloatColor c{LuaGet<float>(L, 1) / 255.0f, LuaGet<float>(L, 2) / 255.0f, LuaGet<float>(L, 3) / 255.0f,
                        LuaGet<float>(L, 4) / 255.0f};
  LuaPush(L, c);
  return 1;
}

int lf_FileExists(lua_State* S) {
  zuLuaState L(S);
  lua_pushboolean(S, engine::TFile::Exists(LuaGet<std::string>(L, 1)));
  return 1;
}

void SetFunction(zuLuaState& L, const char* name, lua_CFunction fn) {
  L.PushCFunction(fn);
  L.SetGlobal(name);
}

}  // namespace

void RegisterSceneGlobals(zuLuaState& L) {
  SetFunction(L, "GlobalLuaError", &lf_GlobalLuaError);
  SetFunction(L, "SetToolTipFillColor", &lf_SetToolTipFillColor);
  SetFunction(L, "SetToolTipEdgeColor", &lf_SetToolTipEdgeColor);
  SetFunction(L, "SetToolTipMargins", &lf_SetToolTipMargins);
  SetFunction(L, "IsCheatMode", &lf_IsCheatMode);
  // "IsDiaryEnabled" through "SetDefaultInventoryWindowText" sit with the HUD they drive.
  RegisterGameScreenGlobals(L);
  SetFunction(L, "Color8888", &lf_Color8888);
  SetFunction(L, "FileExists", &lf_FileExists);
  RegisterMetCount(L);
}
