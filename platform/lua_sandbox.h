#pragma once
// The Lua states content runs in (scenes, the front end, effects): one rule
// for all. Content reaches files only through the game's names, so a state has
// base (with dofile and loadfile reading through the game's file system),
// string, table, math, coroutine and of os only time, clock and date; no io,
// package or debug. Each state has a memory ceiling: an allocation past it
// fails as Lua's "not enough memory" error, which the caller reports.
#include <cstddef>

#include "platform/lua.h"

namespace engine {

// A new state with the content libraries and the memory ceiling.
lua_State* NewContentLuaState();
// Closes a state made by NewContentLuaState (and frees its ceiling's record).
void CloseContentLuaState(lua_State* L);
// Opens the content libraries in a state (NewContentLuaState calls it).
void OpenContentLibraries(lua_State* L);

// Compiles a chunk of Lua source as luaL_loadbuffer does, but refuses a
// precompiled one: Lua 5.1 does not check a binary chunk, and a crafted one
// can read and write memory outside the state. The refusal is a syntax error
// ("binary chunks are not accepted") on the stack.
int LoadContentChunk(lua_State* L, const char* text, size_t size, const char* chunkName);

// Bytes each new state may hold (the setting "scriptmemorylimit", in MB).
void SetLuaMemoryCeiling(size_t bytes);
size_t GetLuaMemoryCeiling();
// Bytes a state made by NewContentLuaState holds now (0 for another state).
size_t LuaMemoryInUse(lua_State* L);

}  // namespace engine
