// The score submission's script global: the dialog's starting values.
#include "framework/lua_state.h"
#include "frontend/server_submit.h"
#include "platform/lua_register.h"

namespace {

const engine::LuaFunction kServerSubmitFunctions[] = {
    {"GetLuaServerSubmitSetupVars", engine::LuaForward<&TServerSubmit::GetLuaServerSubmitSetupVars>},
};

}  // namespace

void RegisterServerSubmitBindings(zuLuaState& L) {
  engine::RegisterLuaFunctions(L.GetState(), kServerSubmitFunctions);
}
