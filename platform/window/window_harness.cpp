// Test-script additions for windows: pointer and key injection, FindWindow,
// TopModalName, DialogLog. Events go into the same queue as real input.
#include <string>
#include <vector>

#include "platform/harness.h"
#include "platform/lua_values.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "platform/window/button.h"
#include "platform/window/slider.h"
#include "platform/window/text.h"
#include "platform/window/window_manager.h"
#include "platform/window/window_service.h"

namespace engine {

namespace {
void Inject(int type, int code, TPoint p) {
  TEvent e;
  e.type = type;
  e.code = code;
  e.point = p;
  TPlatform::GetInstance()->InjectEvent(e);
}

TPoint ArgPoint(lua_State* L) {
  return {LuaCheckInt(L, 1), LuaCheckInt(L, 2)};
}
TPoint Pointer() { return TPlatform::GetInstance()->GetMousePosition(); }

// Events injected now are handled at the next frame's pump; in a thread the call
// returns after that, so the test sees their effect.
int WaitHandled(lua_State* L, const char* fn, std::vector<TEvent> later = {}) {
  if (!TScript::IsInThread(L)) {
    // A plain call cannot wait, so the later events go straight into the queue behind those
    // already injected.
    for (const TEvent& e : later) TPlatform::GetInstance()->InjectEvent(e);
    return 0;
  }
  uint64_t start = GetFrameNumber();
  // Shared because the lambda below has to empty the list: a vector captured by value would be
  // const inside it.
  auto pending = std::make_shared<std::vector<TEvent>>(std::move(later));
  return TScript::Yield(L,
                        {[start, pending] {
                           uint64_t now = GetFrameNumber();
                           // With events pending and a start at frame 10, the check fails at 10,
                           // injects them at 11 and answers false, and succeeds the next time
                           // because the list is then empty. With nothing pending it succeeds at
                           // 11.
                           if (now < start + 1) return false;
                           if (!pending->empty()) {
                             // One frame between the first events and these (the press is held a frame).
                             for (const TEvent& e : *pending) TPlatform::GetInstance()->InjectEvent(e);
                             pending->clear();
                             return false;
                           }
                           return true;
                         },
                         {}},
                        fn);
}

// A number is the key code itself, a one-character string gives its byte value ("a" is 97, "A" is
// 65), and a longer string must match a table name exactly.
int KeyArg(lua_State* L, int idx) {
  // Tests the type rather than lua_isnumber, which also accepts numeric strings: "5" must mean the
  // character, 53, and not key code 5.
  if (lua_type(L, idx) == LUA_TNUMBER) return LuaToInt(L, idx);
  std::string s = luaL_checkstring(L, idx);
  if (s.size() == 1) return static_cast<unsigned char>(s[0]);
  static const std::pair<const char*, int> names[] = {
      {"escape", kKeyEscape}, {"return", kKeyReturn}, {"enter", kKeyReturn}, {"space", kKeySpace},
      {"backspace", kKeyBackspace}, {"up", kKeyUp}, {"down", kKeyDown}, {"left", kKeyLeft}, {"right", kKeyRight}};
  for (const auto& [n, k] : names)
    if (s == n) return k;
  // luaL_error does not come back; the return only gives the function a value on every path.
  return luaL_error(L, "unknown key '%s'", s.c_str());
}

int LuaMouseMove(lua_State* L) {
  Inject(kEventMouseMove, 0, ArgPoint(L));
  return 0;
}
int LuaMouseDown(lua_State* L) {
  Inject(kEventLeftDown, 0, ArgPoint(L));
  return 0;
}
int LuaMouseUp(lua_State* L) {
  Inject(kEventLeftUp, 0, ArgPoint(L));
  return 0;
}
int LuaClick(lua_State* L) {
  TPoint p = ArgPoint(L);
  // The move comes first so that the hover window is settled before the press arrives.
  Inject(kEventMouseMove, 0, p);
  Inject(kEventLeftDown, 0, p);
  // The release is handed to WaitHandled instead of being injected here, so that in a thread the
  // press lasts a frame.
  TEvent up;
  up.type = kEventLeftUp;
  up.point = p;
  return WaitHandled(L, "Click", {up});
}
int LuaRightClick(lua_State* L) {
  TPoint p = ArgPoint(L);
  Inject(kEventMouseMove, 0, p);
  // Both halves of a right click share one event type: code 1 goes with the press and code 0 with
  // the release.
  Inject(kEventExtendedMouse, 1, p);
  TEvent up;
  up.type = kEventExtendedMouse;
  up.code = 0;
  up.point = p;
  return WaitHandled(L, "RightClick", {up});
}
int LuaKeyDown(lua_State* L) {
  // Windows are given only the code of a key event; the pointer position just fills in the event's
  // point.
  Inject(kEventKeyDown, KeyArg(L, 1), Pointer());
  return 0;
}
int LuaKeyUp(lua_State* L) {
  Inject(kEventKeyUp, KeyArg(L, 1), Pointer());
  return 0;
}
int LuaKey(lua_State* L) {
  int k = KeyArg(L, 1);
  Inject(kEventKeyDown, k, Pointer());
  // Unlike a click, press and release are queued together, so both can be handled by the same
  // pump.
  Inject(kEventKeyUp, k, Pointer());
  return WaitHandled(L, "Key");
}
// TypeText(s): one character event per Unicode scalar of the UTF-8 text.
int LuaTypeText(lua_State* L) {
  size_t n = 0;
  const auto* s = reinterpret_cast<const unsigned char*>(luaL_checklstring(L, 1, &n));
  for (size_t i = 0; i < n;) {
    int32_t c = s[i];
    // The lead byte tells how many continuation bytes follow, and the mask strips its length bits.
    // For C3 A9, extra is 1, C3 & 1F leaves 3, and 3 * 64 + 29 hex gives 233.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra) c &= (0x3F >> extra);
    ++i;
    // Stops at the end of the text or at a byte that is no continuation; that byte then starts the
    // next character.
    for (int k = 0; k < extra && i < n && (s[i] & 0xC0) == 0x80; ++k, ++i) c = (c << 6) | (s[i] & 0x3F);
    Inject(kEventChar, c, Pointer());
  }
  return WaitHandled(L, "TypeText");
}

// FindWindow(name) -> {name, type, x, y, w, h, visible, enabled, text} or nil
int LuaFindWindow(lua_State* L) {
  std::string name = luaL_checkstring(L, 1);
  TWindowManager* wm = TWindowManager::GetInstance();
  TWindow* w = wm ? wm->FindWindow(name) : nullptr;
  if (!w) {
    lua_pushnil(L);
    return 1;
  }
  // Screen coordinates, so a test can pass x and y on to Click, whatever the window's parents are.
  TIntRect r = w->GetScreenRect();
  lua_newtable(L);
  lua_pushstring(L, w->GetName().c_str());
  lua_setfield(L, -2, "name");
  lua_pushstring(L, w->GetClassName());
  lua_setfield(L, -2, "type");
  lua_pushinteger(L, r.left);
  lua_setfield(L, -2, "x");
  lua_pushinteger(L, r.top);
  lua_setfield(L, -2, "y");
  lua_pushinteger(L, r.Width());
  lua_setfield(L, -2, "w");
  lua_pushinteger(L, r.Height());
  lua_setfield(L, -2, "h");
  lua_pushboolean(L, w->IsVisible());
  lua_setfield(L, -2, "visible");
  lua_pushboolean(L, w->IsEnabled());
  lua_setfield(L, -2, "enabled");
  const TText* t = WindowCast<TText>(w);
  const TButton* b = WindowCast<TButton>(w);
  // A window that is neither a text nor a button gets an empty string, so the field is a string
  // for every kind.
  lua_pushstring(L, t ? t->GetText().c_str() : b ? b->GetText().c_str() : "");
  lua_setfield(L, -2, "text");
  // Beyond the common fields: a slider's value, a button's state.
  if (const TSlider* s = WindowCast<TSlider>(w)) {
    lua_pushnumber(L, s->GetValue());
    lua_setfield(L, -2, "value");
  }
  if (b) {
    lua_pushinteger(L, b->GetState());
    lua_setfield(L, -2, "state");
    lua_pushboolean(L, b->IsOn());
    lua_setfield(L, -2, "on");
  }
  return 1;
}

int LuaTopModalName(lua_State* L) {
  TWindowManager* wm = TWindowManager::GetInstance();
  if (!wm) {
    lua_pushnil(L);
    return 1;
  }
  // Needs no null check: the root stays at the bottom of the stack, so with no dialog open the
  // answer is the root's name.
  lua_pushstring(L, wm->GetTopModal()->GetName().c_str());
  return 1;
}

int LuaDialogLog(lua_State* L) {
  lua_newtable(L);
  TWindowManager* wm = TWindowManager::GetInstance();
  // Without a manager the script gets an empty list and not nil, so a loop over the result still
  // works.
  if (!wm) return 1;
  int i = 1;
  for (const auto& d : wm->GetDialogLog()) {
    lua_newtable(L);
    lua_pushstring(L, d.file.c_str());
    lua_setfield(L, -2, "file");
    lua_pushstring(L, d.body.c_str());
    lua_setfield(L, -2, "body");
    lua_pushstring(L, d.title.c_str());
    lua_setfield(L, -2, "title");
    // Stores the entry and pops it, which leaves the outer list on top of the stack for the next
    // round.
    lua_rawseti(L, -2, i++);
  }
  return 1;
}

// OpenedUrls() -> {url, ...}: every page the game asked the browser to open.
int LuaOpenedUrls(lua_State* L) {
  lua_newtable(L);
  int i = 1;
  for (const std::string& url : TPlatform::GetInstance()->OpenedUrls()) {
    lua_pushstring(L, url.c_str());
    lua_rawseti(L, -2, i++);
  }
  return 1;
}
}  // namespace

void RegisterWindowHarness() {
  static bool done = false;
  // Later calls return here, so the table is handed over once per process.
  if (done) return;
  done = true;
  static const LuaFunction kHarness[] = {
      {"MouseMove", LuaMouseMove},
      {"MouseDown", LuaMouseDown},
      {"MouseUp", LuaMouseUp},
      {"Click", LuaClick},
      {"RightClick", LuaRightClick},
      {"KeyDown", LuaKeyDown},
      {"KeyUp", LuaKeyUp},
      {"Key", LuaKey},
      {"TypeText", LuaTypeText},
      {"FindWindow", LuaFindWindow},
      {"TopModalName", LuaTopModalName},
      {"DialogLog", LuaDialogLog},
      {"OpenedUrls", LuaOpenedUrls},
  };
  AddHarnessFunctions(kHarness);
}

}  // namespace engine
