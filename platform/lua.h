#pragma once
// Lua 5.1, linked as Debian's C++ build: a Lua error unwinds C++ frames as an
// exception, so the headers are included without extern "C".
#include <lua5.1/lua.h>
#include <lua5.1/lauxlib.h>
#include <lua5.1/lualib.h>
