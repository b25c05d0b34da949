// The window functions content scripts call: DoModal, PopModal, DisplayDialog,
// StartClose, GetString, DefineStyle.
#include <string>

#include "platform/harness.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "platform/string_table.h"
#include "platform/window/window_manager.h"
#include "platform/window/window_service.h"
#include "platform/window/window_style.h"

namespace engine {

namespace {
TWindowManager* Manager(lua_State* L, const char* fn) {
  TWindowManager* wm = TWindowManager::GetInstance();
  if (!wm) luaL_error(L, "%s: no window manager", fn);
  return wm;
}

// Waits until the modal is off the stack, then answers "gReturnValue".
int WaitForModal(lua_State* L, uint32_t id, const char* fn) {
  return TScript::Yield(L,
                        {[id] {
                           TWindowManager* wm = TWindowManager::GetInstance();
                           return !wm || !wm->IsOnModalStack(id);
                         },
                         [](lua_State* co) {
                           lua_getglobal(co, "gReturnValue");
                           return 1;
                         }},
                        fn);
}

int OpenAndWait(lua_State* L, const std::string& file, const char* fn) {
  TWindowManager* wm = Manager(L, fn);
  if (!TScript::IsInThread(L)) return luaL_error(L, "%s: only usable in a script thread", fn);
  lua_pushnil(L);
  lua_setglobal(L, "gReturnValue");
  TModalWindow* modal = wm->OpenModal(file, L);
  if (!modal) {  // already reported; the second answer says the layout never opened
    lua_pushnil(L);
    lua_pushboolean(L, false);
    return 2;
  }
  uint32_t id = modal->GetId();
  try {
    return WaitForModal(L, id, fn);
  } catch (...) {
    // The wait cannot happen here (inside pcall or a metamethod): the modal goes again.
    if (TModalWindow* m = WindowCast<TModalWindow>(TWindow::FromId(id))) wm->DoPopModal(m);
    throw;
  }
}

// DoModal(layoutFile) -> the name of the button that closed it ("gReturnValue");
// nil, false when the layout could not be opened.
int LuaDoModal(lua_State* L) {
  size_t length = 0;
  const char* file = luaL_checklstring(L, 1, &length);
  return OpenAndWait(L, std::string(file, length), "DoModal");
}

// PopModal([nameOrId]): that modal and everything above; without one, the current window's modal.
int LuaPopModal(lua_State* L) {
  TWindowManager* wm = Manager(L, "PopModal");
  bool ok;
  if (lua_isstring(L, 1)) {
    ok = wm->DoPopModal(std::string(lua_tostring(L, 1)));
  } else {
    TWindow* w = TWindow::FromId(TScript::CurrentWindow(L));
    TModalWindow* m = w ? w->GetModalParent() : wm->GetTopModal();
    ok = m && wm->DoPopModal(m);
  }
  lua_pushboolean(L, ok);
  return 1;
}

// DisplayDialog{ file, key=value, ... }: the values become globals, then DoModal(file).
int LuaDisplayDialog(lua_State* L) {
  TWindowManager* wm = Manager(L, "DisplayDialog");
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_rawgeti(L, 1, 1);
  if (!lua_isstring(L, -1)) {
    lua_pop(L, 1);
    lua_getfield(L, 1, "file");
  }
  if (!lua_isstring(L, -1)) return luaL_error(L, "DisplayDialog: no dialog file given");
  std::string file = lua_tostring(L, -1);
  lua_pop(L, 1);
  lua_pushnil(L);
  while (lua_next(L, 1)) {
    if (lua_type(L, -2) == LUA_TSTRING && std::string(lua_tostring(L, -2)) != "file") {
      lua_pushvalue(L, -2);
      lua_insert(L, -2);
      lua_settable(L, LUA_GLOBALSINDEX);
    } else {
      lua_pop(L, 1);
    }
  }
  lua_getfield(L, 1, "body");
  lua_getfield(L, 1, "title");
  wm->LogDialog({file, lua_isstring(L, -2) ? lua_tostring(L, -2) : "", lua_isstring(L, -1) ? lua_tostring(L, -1) : ""});
  lua_pop(L, 2);
  if (TScript::IsInThread(L)) return OpenAndWait(L, file, "DisplayDialog");
  // Outside a thread it cannot wait: the dialog opens in a thread of its own.
  wm->GetScript()->StartThreadFromString("DoModal(" + LuaStringLiteral(file) + ")", TScript::CurrentWindow(L),
                                         "=DisplayDialog");
  return 0;
}

// StartClose(): asks the current window's modal to close ("startclose").
int LuaStartClose(lua_State* L) {
  TWindowManager* wm = Manager(L, "StartClose");
  TWindow* w = TWindow::FromId(TScript::CurrentWindow(L));
  TModalWindow* m = w ? w->GetModalParent() : wm->GetTopModal();
  if (m && m != wm->GetRootWindow()) m->OnMessage(TMessage(kMsgNone, "startclose", w ? w->GetId() : 0, m->GetId()));
  return 0;
}

// GetString(label, ...): the string-table text with up to five arguments; "#text" is literal.
int LuaGetString(lua_State* L) {
  std::string label = luaL_checkstring(L, 1);
  if (!label.empty() && label[0] == '#') {
    lua_pushstring(L, label.c_str() + 1);
    return 1;
  }
  std::string args[5];
  for (int i = 0; i < 5; ++i)
    if (lua_isstring(L, i + 2)) args[i] = lua_tostring(L, i + 2);
  std::string text = TPlatform::GetInstance()->GetStringTable()->Lookup(label, 5, args);
  lua_pushstring(L, text.c_str());
  return 1;
}

// DefineStyle{ name=..., parent=..., keys... }
int LuaDefineStyle(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  if (!TWindowStyle::DefineStyle(L, 1)) return luaL_error(L, "DefineStyle: the style needs a name");
  lua_settop(L, 1);
  return 1;
}
}  // namespace

void RegisterWindowLuaApi() {
  static bool done = false;
  if (done) return;
  done = true;
  static const LuaFunction kWindowFunctions[] = {
      {"DoModal", LuaDoModal},
      {"PopModal", LuaPopModal},
      {"DisplayDialog", LuaDisplayDialog},
      {"StartClose", LuaStartClose},
      {"GetString", LuaGetString},
      {"DefineStyle", LuaDefineStyle},
  };
  AddEngineLuaFunctions(kWindowFunctions);
}

}  // namespace engine
