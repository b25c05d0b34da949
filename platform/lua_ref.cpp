/*
 * Keeps Lua values alive through integer references in the registry, which the garbage collector
 * treats as a root, and reads typed fields out of the tables held that way. Each getter pushes the
 * table on the state's main thread, reads one value, copies it out and pops both, so the stack
 * ends as it began. An empty reference or a value of the wrong type gives the caller's default.
 * Function calls leave their results on that same stack, and colour parsing and string quoting
 * work without any reference.
 */
#include "platform/lua_ref.h"

#include <cstdio>
#include <cstdlib>

#include "platform/lua_values.h"
#include "platform/script.h"

namespace engine {

namespace {
// A coroutine's lua_State can be collected while a reference still lives, so the main thread is
// kept instead. When no TScript belongs to the state, L itself is kept and must then outlive the
// reference.
lua_State* MainThread(lua_State* L) {
  TScript* s = TScript::FromState(L);
  return s ? s->GetLuaState() : L;
}
}  // namespace

// None and nil leave the reference empty. Otherwise a copy is pushed, moved to the main thread if
// L is another one, and popped by luaL_ref, so the caller's stack is unchanged.
TLuaRef::TLuaRef(lua_State* L, int idx) {
  if (!L || lua_isnoneornil(L, idx)) return;
  mL = MainThread(L);
  lua_pushvalue(L, idx);
  if (L != mL) lua_xmove(L, mL, 1);
  mRef = luaL_ref(mL, LUA_REGISTRYINDEX);
}

// The source is emptied so that its destructor cannot free the registry slot now owned here.
TLuaRef::TLuaRef(TLuaRef&& o) noexcept : mL(o.mL), mRef(o.mRef) {
  o.mL = nullptr;
  o.mRef = LUA_NOREF;
}

TLuaRef& TLuaRef::operator=(TLuaRef&& o) noexcept {
  // Without this check a self-move would release the very reference it is meant to keep.
  if (this != &o) {
    Release();
    mL = o.mL;
    mRef = o.mRef;
    o.mL = nullptr;
    o.mRef = LUA_NOREF;
  }
  return *this;
}

void TLuaRef::Release() {
  if (mL && mRef >= 0) luaL_unref(mL, LUA_REGISTRYINDEX, mRef);
  mL = nullptr;
  mRef = LUA_NOREF;
}

// L may be any thread of the same state, since they share one registry. Exactly one value is
// pushed whenever L is not null.
void TLuaRef::Push(lua_State* L) const {
  if (!L) return;
  if (!IsValid()) {
    lua_pushnil(L);
    return;
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, mRef);
}

std::string TLuaTable::GetString(const char* key, const std::string& def) const {
  if (!IsValid()) return def;
  Push();
  lua_getfield(mL, -1, key);
  // Numbers count as strings here. The conversion changes only the copy on the stack, and the text
  // is copied before the pop because Lua owns the buffer.
  std::string r = lua_isstring(mL, -1) ? lua_tostring(mL, -1) : def;
  lua_pop(mL, 2);
  return r;
}

double TLuaTable::GetNumber(const char* key, double def) const {
  if (!IsValid()) return def;
  Push();
  lua_getfield(mL, -1, key);
  double r = lua_isnumber(mL, -1) ? lua_tonumber(mL, -1) : def;
  lua_pop(mL, 2);
  return r;
}

bool TLuaTable::GetBool(const char* key, bool def) const {
  if (!IsValid()) return def;
  Push();
  lua_getfield(mL, -1, key);
  // Numbers are tested before truthiness because Lua treats 0 as true: 0 and the string "0" give
  // false here, while the string "false" gives true.
  bool r = lua_isnil(mL, -1) ? def : lua_isnumber(mL, -1) ? lua_tonumber(mL, -1) != 0 : lua_toboolean(mL, -1) != 0;
  lua_pop(mL, 2);
  return r;
}

double TLuaTable::GetNumberAt(int index, double def) const {
  if (!IsValid()) return def;
  Push();
  // Raw access skips metamethods, whereas the getters by key go through lua_getfield and honour
  // __index.
  lua_rawgeti(mL, -1, index);
  double r = lua_isnumber(mL, -1) ? lua_tonumber(mL, -1) : def;
  lua_pop(mL, 2);
  return r;
}

std::string TLuaTable::GetStringAt(int index, const std::string& def) const {
  if (!IsValid()) return def;
  Push();
  lua_rawgeti(mL, -1, index);
  std::string r = lua_isstring(mL, -1) ? lua_tostring(mL, -1) : def;
  lua_pop(mL, 2);
  return r;
}

int TLuaTable::Length() const {
  if (!IsValid()) return 0;
  Push();
  int n = static_cast<int>(lua_objlen(mL, -1));
  lua_pop(mL, 1);
  return n;
}

bool TLuaTable::GetTable(const char* key, TLuaTable& out) const {
  if (!IsValid()) return false;
  Push();
  lua_getfield(mL, -1, key);
  bool ok = lua_istable(mL, -1);
  // The new holder takes its own reference before the pop, so the table stays valid in out.
  if (ok) out = TLuaTable(mL, -1);
  lua_pop(mL, 2);
  return ok;
}

TFloatColor TLuaTable::GetColor(const char* key, const TFloatColor& def) const {
  if (!IsValid()) return def;
  Push();
  lua_getfield(mL, -1, key);
  TFloatColor c = def;
  if (!ReadLuaColor(mL, -1, c)) c = def;
  lua_pop(mL, 2);
  return c;
}

bool TLuaFunction::Call(int nargs, int nresults, const char* title) const {
  // The arguments are on mL's stack; the function goes below them.
  Push();
  // With two arguments the function moves to index -3, below both, as lua_pcall expects.
  lua_insert(mL, -(nargs + 1));
  int st = lua_pcall(mL, nargs, nresults, 0);
  if (st == 0) return true;
  std::string msg = lua_isstring(mL, -1) ? lua_tostring(mL, -1) : "unknown error";
  lua_pop(mL, 1);
  if (TScript* s = TScript::FromState(mL)) s->ReportError(title, msg);
  // Nils stand in for the results, so the caller pops the same count after a failure as after a
  // success.
  for (int i = 0; i < nresults; ++i) lua_pushnil(mL);
  return false;
}

bool ReadLuaColor(lua_State* L, int idx, TFloatColor& out) {
  if (lua_type(L, idx) == LUA_TNUMBER) {
    out = UnpackColor(static_cast<TPackedColor>(LuaToInt<int64_t>(L, idx)));
    return true;
  }
  if (lua_type(L, idx) == LUA_TSTRING) {
    std::string s = lua_tostring(L, idx);
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    if (s.size() != 6 && s.size() != 8) return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(s.c_str(), &end, 16);
    if (!end || *end) return false;
    // Six digits get an opaque alpha: "#ff8000" becomes 0xff8000ff, giving r 1, g 128/255, b 0 and
    // a 1.
    if (s.size() == 6) v = (v << 8) | 0xff;
    out = {((v >> 24) & 255) / 255.0f, ((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f};
    return true;
  }
  if (!lua_istable(L, idx)) return false;
  // The pushes below would shift a negative index, so it is made absolute first.
  int t = idx < 0 ? lua_gettop(L) + idx + 1 : idx;
  float* ch[4] = {&out.r, &out.g, &out.b, &out.a};
  const char* names[4] = {"r", "g", "b", "a"};
  out = {1, 1, 1, 1};
  // A numeric array element wins over the named field; a channel with neither stays 1.
  for (int i = 0; i < 4; ++i) {
    lua_rawgeti(L, t, i + 1);
    if (lua_isnumber(L, -1)) {
      *ch[i] = static_cast<float>(lua_tonumber(L, -1));
    } else {
      lua_getfield(L, t, names[i]);
      if (lua_isnumber(L, -1)) *ch[i] = static_cast<float>(lua_tonumber(L, -1));
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
  }
  return true;
}

std::string LuaStringLiteral(const std::string& s) {
  std::string r = "\"";
  for (unsigned char c : s) {
    if (c == '\\' || c == '"' || c == '\'') {
      r += '\\';
      r += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      char buf[8];
      // Three digits are needed because Lua reads up to three after a backslash: byte 10 followed
      // by "1" must be \0101, as \101 would read as "A".
      std::snprintf(buf, sizeof buf, "\\%03u", static_cast<unsigned>(c));
      r += buf;
    } else {
      r += static_cast<char>(c);
    }
  }
  return r + "\"";
}

}  // namespace engine
