// The modal window's script global.
#include "framework/lua_state.h"
#include "framework/zu_modal_window.h"
#include "platform/lua_register.h"

namespace {

// Scripts find the function by this string, so it must stay even if the C++ name changes.
const engine::LuaFunction kModalFunctions[] = {
    {"PushModal", engine::LuaForward<&PushModal>},
};

}  // namespace

void RegisterModalBindings(zuLuaState& L) { engine::RegisterLuaFunctions(L.GetState(), kModalFunctions); }
