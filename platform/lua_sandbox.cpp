#include "platform/lua_sandbox.h"

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/lua_patterns.h"
#include "platform/lua_register.h"

namespace engine {

namespace {

constexpr size_t kMB = 1024 * 1024;
constexpr size_t kDefaultCeiling = 256 * kMB;

size_t g_ceiling = kDefaultCeiling;

// Once a script has reached the ceiling, a reserve of half as much again opens
// above it, so that the engine's own work in the state (a report, an actor's
// step, the string table growing) finds room and nothing outside a protected
// call fails for want of memory. It closes once the state is well below the
// ceiling again.
struct Budget {
  size_t used = 0;
  size_t ceiling = 0;
  bool reached = false;
};

void* BudgetAlloc(void* ud, void* ptr, size_t osize, size_t nsize) {
  auto* b = static_cast<Budget*>(ud);
  if (nsize == 0) {
    std::free(ptr);
    b->used -= osize;
    if (b->reached && b->used < b->ceiling / 4 * 3) b->reached = false;
    return nullptr;
  }
  if (nsize > osize) {
    const size_t limit = b->reached ? b->ceiling + b->ceiling / 2 : b->ceiling;
    if (b->used + (nsize - osize) > limit) {
      if (!b->reached)
        Log("Lua: a script went over its memory ceiling of %zu MB; what asked for more fails with "
            "\"not enough memory\"",
            b->ceiling / kMB);
      b->reached = true;
      return nullptr;
    }
  }
  void* p = std::realloc(ptr, nsize);
  if (!p) return nsize <= osize ? ptr : nullptr;  // Lua counts on a shrink never failing
  b->used = b->used - osize + nsize;
  return p;
}

Budget* BudgetOf(lua_State* L) {
  void* ud = nullptr;
  return lua_getallocf(L, &ud) == BudgetAlloc ? static_cast<Budget*>(ud) : nullptr;
}

int Panic(lua_State* L) {
  Log("Lua: unprotected error: %s", lua_isstring(L, -1) ? lua_tostring(L, -1) : "(no message)");
  return 0;
}

// loadfile and dofile read through the game's names ("::assets/", bare
// content names, "user:"); a name outside those roots is not found.
int LoadGameFile(lua_State* L, const char* caller) {
  size_t length = 0;
  const char* bytes = luaL_checklstring(L, 1, &length);
  const std::string name(bytes, length);
  std::string text;
  if (!ReadWholeFile(name, text)) {
    lua_pushnil(L);
    lua_pushfstring(L, "%s: cannot open %s", caller, name.c_str());
    return 2;
  }
  const std::string chunk = "@" + name;
  if (LoadContentChunk(L, text.data(), text.size(), chunk.c_str()) != 0) {
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
  }
  return 1;
}

int LuaLoadfile(lua_State* L) { return LoadGameFile(L, "loadfile"); }

int PushLoadResult(lua_State* L, int status) {
  if (status == 0) return 1;
  lua_pushnil(L);
  lua_insert(L, -2);
  return 2;
}

int LuaLoadstring(lua_State* L) {
  size_t size = 0;
  const char* text = luaL_checklstring(L, 1, &size);
  const char* chunk = luaL_optstring(L, 2, text);
  return PushLoadResult(L, LoadContentChunk(L, text, size, chunk));
}

// load(func) gathers the pieces first, so that the first byte can be looked at.
int LuaLoad(lua_State* L) {
  luaL_checktype(L, 1, LUA_TFUNCTION);
  const char* chunk = luaL_optstring(L, 2, "=(load)");
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  for (;;) {
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    // nil or an empty string ends the chunk, as for Lua's own load.
    if (lua_isnil(L, -1) || (lua_type(L, -1) == LUA_TSTRING && lua_objlen(L, -1) == 0)) {
      lua_pop(L, 1);
      break;
    }
    if (!lua_isstring(L, -1)) {
      lua_pushnil(L);
      lua_pushliteral(L, "reader function must return a string");
      return 2;
    }
    luaL_addvalue(&b);
  }
  luaL_pushresult(&b);
  size_t size = 0;
  const char* text = lua_tolstring(L, -1, &size);
  return PushLoadResult(L, LoadContentChunk(L, text, size, chunk));
}

int LuaDofile(lua_State* L) {
  lua_settop(L, 1);
  if (LoadGameFile(L, "dofile") != 1) return lua_error(L);
  lua_call(L, 0, LUA_MULTRET);
  return lua_gettop(L) - 1;
}

void Open(lua_State* L, lua_CFunction open, const char* name) {
  lua_pushcfunction(L, open);
  lua_pushstring(L, name);
  lua_call(L, 1, 0);
}

void KeepOnly(lua_State* L, const char* table, std::initializer_list<const char*> keep) {
  lua_getglobal(L, table);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  lua_newtable(L);
  for (const char* k : keep) {
    lua_getfield(L, -2, k);
    lua_setfield(L, -2, k);
  }
  lua_setglobal(L, table);
  lua_pop(L, 1);
}

}  // namespace

int LoadContentChunk(lua_State* L, const char* text, size_t size, const char* chunkName) {
  if (size > 0 && text[0] == LUA_SIGNATURE[0]) {
    if (chunkName && (*chunkName == '@' || *chunkName == '='))
      lua_pushfstring(L, "%s: binary chunks are not accepted", chunkName + 1);
    else
      lua_pushliteral(L, "binary chunks are not accepted");
    return LUA_ERRSYNTAX;
  }
  return luaL_loadbuffer(L, text, size, chunkName);
}

void OpenContentLibraries(lua_State* L) {
  Open(L, luaopen_base, "");  // also opens coroutine
  Open(L, luaopen_table, LUA_TABLIBNAME);
  Open(L, luaopen_string, LUA_STRLIBNAME);
  Open(L, luaopen_math, LUA_MATHLIBNAME);
  Open(L, luaopen_os, LUA_OSLIBNAME);
  KeepOnly(L, LUA_OSLIBNAME, {"time", "clock", "date"});
  // Its finalisers run inside the collector, where the time limit cannot reach.
  lua_pushnil(L);
  lua_setglobal(L, "newproxy");
  InstallWatchedPatterns(L);
  // Chunks load as content chunks, and files only inside the game's roots.
  static const LuaFunction kLoaders[] = {
      {"loadstring", LuaLoadstring}, {"load", LuaLoad}, {"loadfile", LuaLoadfile}, {"dofile", LuaDofile}};
  RegisterLuaFunctions(L, kLoaders);
}

lua_State* NewContentLuaState() {
  auto* budget = new Budget;
  budget->ceiling = g_ceiling;
  lua_State* L = lua_newstate(BudgetAlloc, budget);
  if (!L) {
    delete budget;
    return nullptr;
  }
  lua_atpanic(L, Panic);
  OpenContentLibraries(L);
  return L;
}

void CloseContentLuaState(lua_State* L) {
  if (!L) return;
  Budget* budget = BudgetOf(L);
  lua_close(L);
  delete budget;
}

void SetLuaMemoryCeiling(size_t bytes) { g_ceiling = bytes > 0 ? bytes : kDefaultCeiling; }
size_t GetLuaMemoryCeiling() { return g_ceiling; }

size_t LuaMemoryInUse(lua_State* L) {
  const Budget* b = BudgetOf(L);
  return b ? b->used : 0;
}

}  // namespace engine
