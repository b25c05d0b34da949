#include "platform/window/layout.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

#include "platform/files.h"
#include "platform/lua_sandbox.h"
#include "platform/log.h"
#include "platform/script.h"
#include "platform/window/window.h"
#include "platform/window/window_manager.h"
#include "platform/window/window_style.h"

namespace engine {

namespace {
const char* const kDescKey = "engine.wdesc";        // description table -> type name (weak keys)
const char* const kRecordKey = "engine.layoutrun";  // the layout being run: {list=..., adopted=...}

void Report(lua_State* L, const std::string& message) {
  if (TScript* s = TScript::FromState(L))
    s->ReportError("Layout", message);
  else
    Log("Layout: %s", message.c_str());
}

int Abs(lua_State* L, int idx) { return idx < 0 ? lua_gettop(L) + idx + 1 : idx; }

void PushDescriptions(lua_State* L) {
  lua_getfield(L, LUA_REGISTRYINDEX, kDescKey);
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_newtable(L);
  lua_pushstring(L, "k");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  lua_pushvalue(L, -1);
  lua_setfield(L, LUA_REGISTRYINDEX, kDescKey);
}

// The type name of the description at idx; false when it is none.
bool DescriptionType(lua_State* L, int idx, std::string& type) {
  if (!lua_istable(L, idx)) return false;
  idx = Abs(L, idx);
  PushDescriptions(L);
  lua_pushvalue(L, idx);
  lua_rawget(L, -2);
  bool is = lua_isstring(L, -1) != 0;
  if (is) type = lua_tostring(L, -1);
  lua_pop(L, 2);
  return is;
}

void MarkDescription(lua_State* L, int idx, const char* type) {
  idx = Abs(L, idx);
  PushDescriptions(L);
  lua_pushvalue(L, idx);
  lua_pushstring(L, type);
  lua_rawset(L, -3);
  lua_pop(L, 1);

  lua_getfield(L, LUA_REGISTRYINDEX, kRecordKey);
  if (lua_istable(L, -1)) {
    int rec = lua_gettop(L);
    lua_getfield(L, rec, "adopted");
    int adopted = lua_gettop(L);
    int n = static_cast<int>(lua_objlen(L, idx));
    for (int i = 1; i <= n; ++i) {
      lua_rawgeti(L, idx, i);
      if (IsWindowDescription(L, -1)) {
        lua_pushboolean(L, 1);
        lua_rawset(L, adopted);
      } else {
        lua_pop(L, 1);
      }
    }
    lua_getfield(L, rec, "list");
    lua_pushvalue(L, idx);
    lua_rawseti(L, -2, static_cast<int>(lua_objlen(L, -2)) + 1);
    lua_pop(L, 2);
  }
  lua_pop(L, 1);
}

int LuaConstruct(lua_State* L) {
  const char* type = lua_tostring(L, lua_upvalueindex(1));
  if (!lua_istable(L, 1)) {
    lua_settop(L, 0);
    lua_newtable(L);
  }
  lua_settop(L, 1);
  MarkDescription(L, 1, type ? type : "");
  return 1;
}

// Stands in for a constructor whose type does not exist: one report with the
// caller's file and line, and a placeholder the builder skips.
int LuaUnknownType(lua_State* L) {
  const char* type = lua_tostring(L, lua_upvalueindex(1));
  lua_Debug ar;
  std::string where = "?";
  if (lua_getstack(L, 1, &ar) && lua_getinfo(L, "Sl", &ar))
    where = std::string(ar.short_src) + ":" + std::to_string(ar.currentline);
  Report(L, where + ": unknown window type '" + (type ? type : "") + "'");
  if (!lua_istable(L, 1)) {
    lua_settop(L, 0);
    lua_newtable(L);
  }
  lua_settop(L, 1);
  MarkDescription(L, 1, "");
  return 1;
}

// `Name{` in a layout reads `Name` as usual; when it is nil, the unknown-type
// stand-in is called instead, so the rest of the layout still builds.
int LuaTypeOrStandIn(lua_State* L) {
  if (!lua_isnil(L, 1)) {
    lua_settop(L, 1);
    return 1;
  }
  lua_settop(L, 2);
  lua_pushcclosure(L, LuaUnknownType, 1);
  return 1;
}

const char* const kStandInLocal = "__garvo_wt";

// Skips a long bracket ([[ ]], [==[ ]==]) starting at i; answers the index after it, or npos.
size_t SkipLongBracket(const std::string& t, size_t i) {
  size_t j = i + 1;
  int level = 0;
  while (j < t.size() && t[j] == '=') ++level, ++j;
  if (j >= t.size() || t[j] != '[') return std::string::npos;
  std::string close = "]" + std::string(static_cast<size_t>(level), '=') + "]";
  size_t end = t.find(close, j + 1);
  return end == std::string::npos ? t.size() : end + close.size();
}

// Rewrites every constructor call `Name{` (outside strings and comments, not
// `a.Name{` or `a:Name{`) as `__garvo_wt(Name, "Name"){`, keeping every line
// where it was, so reports name the layout's own lines.
std::string RewriteConstructorCalls(const std::string& t) {
  static const std::set<std::string> keywords = {"and", "break", "do", "else", "elseif", "end", "false",
                                                 "for", "function", "if", "in", "local", "nil", "not",
                                                 "or", "repeat", "return", "then", "true", "until", "while"};
  std::string out;
  out.reserve(t.size() + 64);
  size_t i = 0, n = t.size();
  char lastSignificant = 0;
  while (i < n) {
    char c = t[i];
    if (c == '-' && i + 1 < n && t[i + 1] == '-') {  // comment
      size_t end;
      if (i + 2 < n && t[i + 2] == '[' && (end = SkipLongBracket(t, i + 2)) != std::string::npos) {
      } else {
        end = t.find('\n', i);
        if (end == std::string::npos) end = n;
      }
      out.append(t, i, end - i);
      i = end;
      continue;
    }
    if (c == '"' || c == '\'') {  // short string
      size_t j = i + 1;
      while (j < n && t[j] != c && t[j] != '\n') j += t[j] == '\\' ? 2 : 1;
      j = std::min(n, j + 1);
      out.append(t, i, j - i);
      i = j;
      lastSignificant = c;
      continue;
    }
    if (c == '[') {  // long string
      size_t end = SkipLongBracket(t, i);
      if (end != std::string::npos) {
        out.append(t, i, end - i);
        i = end;
        lastSignificant = ']';
        continue;
      }
    }
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t start = i;
      while (i < n && (std::isalnum(static_cast<unsigned char>(t[i])) || t[i] == '_')) ++i;
      std::string name = t.substr(start, i - start);
      size_t after = i;
      while (after < n && (t[after] == ' ' || t[after] == '\t')) ++after;
      bool member = lastSignificant == '.' || lastSignificant == ':';
      if (!member && after < n && t[after] == '{' && !keywords.count(name))
        out += std::string(kStandInLocal) + "(" + name + ", \"" + name + "\")";
      else
        out += name;
      lastSignificant = 'a';
      continue;
    }
    if (!std::isspace(static_cast<unsigned char>(c))) lastSignificant = c;
    out += c;
    ++i;
  }
  return out;
}

struct Protected {
  const std::function<void()>* fn;
};

int ProtectedThunk(lua_State* L) {
  auto* p = static_cast<Protected*>(lua_touserdata(L, 1));
  (*p->fn)();
  return 0;
}

// Runs fn so that a Lua error in it is reported instead of unwinding the build.
void RunProtected(lua_State* L, const std::function<void()>& fn, const std::string& where) {
  Protected p{&fn};
  if (lua_cpcall(L, ProtectedThunk, &p) != 0) {
    const char* msg = lua_tostring(L, -1);
    Report(L, where + ": " + (msg ? msg : "error"));
    lua_pop(L, 1);
  }
}

// Windows nest no deeper than this: the build (and every walk of the tree after it) recurses
// once a level, and a layout that nests by a loop could otherwise use up the C stack.
constexpr int kMaxLayoutDepth = 100;

TWindow* Build(TWindowManager& wm, lua_State* L, int idx, TWindow* parent, std::unique_ptr<TWindow>* root,
               const std::string& file, int depth = 0) {
  idx = Abs(L, idx);
  if (depth >= kMaxLayoutDepth) {
    Report(L, file + ": windows nested more than " + std::to_string(kMaxLayoutDepth) +
                  " deep; the deeper ones are not built");
    return nullptr;
  }
  if (!lua_checkstack(L, LUA_MINSTACK)) {
    Report(L, file + ": out of Lua stack while building the layout");
    return nullptr;
  }
  std::string type;
  if (!DescriptionType(L, idx, type) || type.empty()) return nullptr;
  TWindowCreator creator = wm.FindWindowType(type);
  if (!creator) {
    Report(L, file + ": unknown window type '" + type + "'");
    return nullptr;
  }
  std::unique_ptr<TWindow> w = creator();
  if (!w) return nullptr;
  TWindowStyle style(L, idx);
  TWindow* raw = w.get();
  bool modal = raw->IsModal();
  raw->MoveTo(style.GetInt("x", 0), style.GetInt("y", 0));
  raw->SetSize(style.GetInt("w", modal ? kScreenWidth : 0), style.GetInt("h", modal ? kScreenHeight : 0));
  if (!style.GetBool("visible", true)) raw->ClearFlags(TWindow::kFlagVisible);
  if (!style.GetBool("enabled", true)) raw->ClearFlags(TWindow::kFlagEnabled);
  if (parent)
    parent->AddChild(std::move(w));
  else
    *root = std::move(w);

  std::string what = file + ": " + type;
  RunProtected(L, [&] { raw->Init(style); }, what + " Init");
  // The layout's name goes on after Init, so a window named by its own Init keeps
  // that name unless the layout gives one.
  if (style.HasOwn("name")) {
    style.GetLayoutTable().Push(L);
    lua_getfield(L, -1, "name");
    if (lua_isstring(L, -1)) raw->SetName(lua_tostring(L, -1));
    lua_pop(L, 2);
  }
  int n = static_cast<int>(lua_objlen(L, idx));
  for (int i = 1; i <= n; ++i) {
    lua_rawgeti(L, idx, i);
    if (IsWindowDescription(L, -1)) Build(wm, L, -1, raw, nullptr, file, depth + 1);
    lua_pop(L, 1);
  }
  RunProtected(L, [&] { raw->PostChildrenInit(style); }, what + " PostChildrenInit");
  return raw;
}
}  // namespace

bool IsWindowDescription(lua_State* L, int idx) {
  std::string type;
  return DescriptionType(L, idx, type);
}

void DefineLayoutConstructor(lua_State* L, const std::string& typeName) {
  lua_pushstring(L, typeName.c_str());
  lua_pushcclosure(L, LuaConstruct, 1);
  lua_setglobal(L, typeName.c_str());
}

std::unique_ptr<TWindow> BuildWindow(TWindowManager& wm, lua_State* L, int idx, TWindow* parent,
                                     const std::string& file) {
  std::unique_ptr<TWindow> root;
  Build(wm, L, idx, parent, parent ? nullptr : &root, file);
  return root;
}

std::unique_ptr<TWindow> BuildLayoutFile(TWindowManager& wm, lua_State* L, const std::string& file) {
  std::string text;
  if (!ReadWholeFile(file, text)) {
    Report(L, file + ": cannot open the layout file");
    return nullptr;
  }
  int top = lua_gettop(L);
  lua_getfield(L, LUA_REGISTRYINDEX, kRecordKey);  // top+1: the run this one nests in
  lua_newtable(L);                                 // top+2: this run's record
  lua_newtable(L);
  lua_setfield(L, -2, "list");
  lua_newtable(L);
  lua_setfield(L, -2, "adopted");
  lua_pushvalue(L, -1);
  lua_setfield(L, LUA_REGISTRYINDEX, kRecordKey);

  std::string chunk = "@" + file;
  // The stand-in arrives as the chunk's argument, on the first line, so no line moves.
  std::string source = "local " + std::string(kStandInLocal) + " = ...; " + RewriteConstructorCalls(text);
  int st = LoadContentChunk(L, source.data(), source.size(), chunk.c_str());
  if (st == 0) {
    lua_pushcfunction(L, LuaTypeOrStandIn);
    st = lua_pcall(L, 1, 1, 0);
  }
  if (st != 0) {
    const char* msg = lua_tostring(L, -1);
    Report(L, msg ? msg : (file + ": error").c_str());
    lua_pop(L, 1);
    lua_pushnil(L);
  }
  // top+3: the file's result
  lua_pushvalue(L, top + 1);
  lua_setfield(L, LUA_REGISTRYINDEX, kRecordKey);

  int chosen = 0;
  std::string type;
  if (DescriptionType(L, top + 3, type) && !type.empty()) {
    chosen = top + 3;
  } else {
    lua_getfield(L, top + 2, "list");     // top+4
    lua_getfield(L, top + 2, "adopted");  // top+5
    for (int i = static_cast<int>(lua_objlen(L, top + 4)); i >= 1 && !chosen; --i) {
      lua_rawgeti(L, top + 4, i);
      lua_pushvalue(L, -1);
      lua_rawget(L, top + 5);
      bool adopted = lua_toboolean(L, -1) != 0;
      lua_pop(L, 1);
      if (!adopted && DescriptionType(L, -1, type) && !type.empty())
        chosen = lua_gettop(L);
      else
        lua_pop(L, 1);
    }
  }
  std::unique_ptr<TWindow> w;
  if (chosen)
    w = BuildWindow(wm, L, chosen, nullptr, file);
  else if (st == 0)
    Report(L, file + ": the layout describes no window");
  lua_settop(L, top);
  return w;
}

}  // namespace engine
