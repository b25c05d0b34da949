/*
 * Runs Lua chunks and keeps a list of coroutines that wait between frames. A C function called
 * from such a thread hands Yield a condition; UpdateThreads tests it later and resumes the
 * coroutine with the values the wait supplies. C functions find their host through a registry
 * entry in the Lua state, written by Bind. Errors from chunks and threads alike end in
 * ReportError. The frame counter is shared by all hosts and moves only when AdvanceFrameNumber is
 * called.
 */
#include "platform/script.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/lua_register.h"
#include "platform/lua_sandbox.h"
#include "platform/lua_values.h"
#include "platform/lua_watch.h"

namespace engine {

namespace {
const char* const kScriptKey = "engine.TScript";
uint64_t g_frame = 0;

int LuaWaitFrames(lua_State* L) {
  uint64_t n = LuaOptInt<uint64_t>(L, 1, 1);
  // The due frame is fixed at the call: WaitFrames(3) in frame 10 is ready from frame 13 on,
  // however often the threads are updated in between.
  uint64_t due = GetFrameNumber() + n;
  return TScript::Yield(L, {[due] { return GetFrameNumber() >= due; }, {}}, "WaitFrames");
}

int LuaWait(lua_State* L) {
  int64_t ms = std::max<int64_t>(0, LuaOptInt<int64_t>(L, 1, 0));
  int64_t due = GetPlatformTimeMs() + ms;
  return TScript::Yield(L, {[due] { return GetPlatformTimeMs() >= due; }, {}}, "Wait");
}
}  // namespace

uint64_t GetFrameNumber() { return g_frame; }
void AdvanceFrameNumber() { ++g_frame; }

// The coroutine belongs to Lua's collector, and ref is the registry reference that keeps it alive.
// A finished entry stays in the list until UpdateThreads sweeps it out.
struct TScript::Thread {
  lua_State* co = nullptr;
  int ref = LUA_NOREF;
  ScriptWait wait;
  uint32_t window = 0;
  EndFn onEnd;
  bool running = false;
  bool finished = false;
};

TScript::TScript() : mL(NewContentLuaState()), mOwned(true) { Bind(); }

TScript::TScript(lua_State* state) : mL(state), mOwned(false) { Bind(); }

TScript::~TScript() {
  // Must come before the state is closed, since dropping the references needs a live state.
  KillThreads();
  if (!mL) return;
  lua_getfield(mL, LUA_REGISTRYINDEX, kScriptKey);
  bool mine = lua_touserdata(mL, -1) == this;
  lua_pop(mL, 1);
  // On a borrowed state the entry would outlive this object, so it is cleared, but only if it
  // points here and not to another host.
  if (mine) {
    lua_pushnil(mL);
    lua_setfield(mL, LUA_REGISTRYINDEX, kScriptKey);
  }
  if (mOwned) CloseContentLuaState(mL);
}

void TScript::Bind() {
  WatchLuaState(mL);
  lua_getfield(mL, LUA_REGISTRYINDEX, kScriptKey);
  bool taken = !lua_isnil(mL, -1);
  lua_pop(mL, 1);
  // The first host bound to a state keeps the entry; a later one leaves it alone, so FromState
  // goes on answering with the first.
  if (!taken) {
    lua_pushlightuserdata(mL, this);
    lua_setfield(mL, LUA_REGISTRYINDEX, kScriptKey);
  }
  static const LuaFunction kWaits[] = {{"WaitFrames", LuaWaitFrames}, {"Wait", LuaWait}};
  RegisterLuaFunctions(mL, kWaits);
}

TScript* TScript::FromState(lua_State* L) {
  lua_getfield(L, LUA_REGISTRYINDEX, kScriptKey);
  auto* s = static_cast<TScript*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  return s;
}

void TScript::ReportError(const std::string& title, const std::string& message) {
  if (mReport)
    mReport(title, message);
  else
    Log("%s: %s", title.c_str(), message.c_str());
}

// Expects the error message on top of the stack and pops it. It returns false so that callers can
// report and fail in one statement.
bool TScript::ReportLoadError(const char* where, const std::string& name, int status) {
  std::string msg = lua_isstring(mL, -1) ? lua_tostring(mL, -1) : "unknown error";
  lua_pop(mL, 1);
  const char* kind = status == LUA_ERRSYNTAX ? "syntax error" : status == LUA_ERRMEM ? "out of memory" : "error";
  ReportError(where, name + ": " + kind + ": " + msg);
  return false;
}

bool TScript::RunScript(const std::string& file) {
  std::string text;
  if (!ReadWholeFile(file, text)) {
    ReportError("RunScript", file + ": cannot open file");
    return false;
  }
  // The "@" tells Lua that the chunk name is a file name, so messages read "file:line:".
  std::string chunk = "@" + file;
  int top = lua_gettop(mL);
  int st = LoadContentChunk(mL, text.data(), text.size(), chunk.c_str());
  if (st != 0) return ReportLoadError("RunScript", file, st);
  st = lua_pcall(mL, 0, 1, 0);
  if (st != 0) return ReportLoadError("RunScript", file, st);
  // The chunk was called for exactly one result, nil if it returned nothing, so the top is always
  // that value. StartThread pops it when it is a function, and the settop below restores the
  // height in both cases.
  if (mThreadsFromChunks && lua_isfunction(mL, -1)) {
    StartThread();
  }
  lua_settop(mL, top);
  return true;
}

bool TScript::DoLuaString(const std::string& text, const std::string& chunkName) {
  int top = lua_gettop(mL);
  int st = LoadContentChunk(mL, text.data(), text.size(), chunkName.c_str());
  if (st == 0) st = lua_pcall(mL, 0, 0, 0);
  if (st != 0) {
    ReportLoadError("DoLuaString", chunkName[0] == '=' || chunkName[0] == '@' ? chunkName.substr(1) : chunkName, st);
    lua_settop(mL, top);
    return false;
  }
  lua_settop(mL, top);
  return true;
}

bool TScript::RunFunction(int nargs, int nresults) {
  int st = lua_pcall(mL, nargs, nresults, 0);
  if (st == 0) return true;
  ReportLoadError("RunFunction", "function", st);
  // A failed lua_pcall has removed the function and its arguments, and the report took the
  // message, so the nils alone make up the promised count.
  for (int i = 0; i < nresults; ++i) lua_pushnil(mL);
  return false;
}

bool TScript::StartThread(uint32_t window, EndFn onEnd) {
  if (!lua_isfunction(mL, -1)) {
    lua_pop(mL, 1);
    ReportError("StartThread", "not a function");
    return false;
  }
  auto t = std::make_unique<Thread>();
  t->co = lua_newthread(mL);
  // luaL_ref pops the new coroutine, which puts the function back on top for lua_xmove to take.
  t->ref = luaL_ref(mL, LUA_REGISTRYINDEX);  // keeps the thread alive
  lua_xmove(mL, t->co, 1);                    // the function
  t->window = window;
  t->onEnd = std::move(onEnd);
  Thread* raw = t.get();
  mThreads.push_back(std::move(t));
  // The thread has to be in mThreads before it runs, because Yield looks it up there. The raw
  // pointer survives growth of the list, as the entries are held by unique_ptr. An error in this
  // first run goes to onEnd; StartThread still returns true.
  Resume(*raw, 0);
  return true;
}

bool TScript::StartThreadFromString(const std::string& text, uint32_t window, const std::string& chunkName,
                                    EndFn onEnd) {
  int st = LoadContentChunk(mL, text.data(), text.size(), chunkName.c_str());
  if (st != 0) {
    ReportLoadError("StartThread", chunkName[0] == '=' || chunkName[0] == '@' ? chunkName.substr(1) : chunkName, st);
    return false;
  }
  return StartThread(window, std::move(onEnd));
}

void TScript::Resume(Thread& t, int nargs) {
  t.running = true;
  int st = lua_resume(t.co, nargs);
  t.running = false;
  if (st == LUA_YIELD) {
    // Clears the coroutine's stack so that the values pushed before the next resume are all that
    // the waiting call returns.
    lua_settop(t.co, 0);
    return;
  }
  t.finished = true;
  std::string err;
  if (st != 0) {
    err = lua_isstring(t.co, -1) ? lua_tostring(t.co, -1) : "unknown error";
    ReportError("Script error", err);
  }
  // Moved to a local first, and t is not touched after the call, so the callback may start threads
  // or even kill them all.
  EndFn end = std::move(t.onEnd);
  if (end) end(st == 0, err);
}

void TScript::UpdateThreads() {
  // Index loop: a resumed thread may start new threads.
  for (size_t i = 0; i < mThreads.size(); ++i) {
    Thread* t = mThreads[i].get();
    if (t->finished || t->running) continue;
    if (t->wait.ready && !t->wait.ready()) continue;
    // The wait is emptied before resuming, because the thread may store its next one in the same
    // field while it runs.
    auto results = std::move(t->wait.results);
    t->wait = {};
    int n = results ? results(t->co) : 0;
    Resume(*t, n);
  }
  // Removal waits for a second pass so that indexes stay valid while threads run. It also collects
  // threads that ended inside StartThread.
  for (size_t i = 0; i < mThreads.size();) {
    if (mThreads[i]->finished && !mThreads[i]->running) {
      luaL_unref(mL, LUA_REGISTRYINDEX, mThreads[i]->ref);
      mThreads.erase(mThreads.begin() + static_cast<ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

size_t TScript::ThreadCount() const {
  size_t n = 0;
  for (const auto& t : mThreads)
    if (!t->finished) ++n;
  return n;
}

// Killed threads just disappear: their onEnd is not called.
void TScript::KillThreads() {
  if (mL)
    for (auto& t : mThreads) luaL_unref(mL, LUA_REGISTRYINDEX, t->ref);
  mThreads.clear();
}

bool TScript::IsInThread(lua_State* L) {
  TScript* s = FromState(L);
  if (!s) return false;
  for (auto& t : s->mThreads)
    if (t->co == L && t->running) return true;
  return false;
}

uint32_t TScript::CurrentWindow(lua_State* L) {
  TScript* s = FromState(L);
  if (!s) return 0;
  // Matches the exact coroutine, so code in a coroutine that a script created itself does not
  // count as being in the thread and gets 0.
  for (auto& t : s->mThreads)
    if (t->co == L && t->running) return t->window;
  return 0;
}

int TScript::Yield(lua_State* L, ScriptWait wait, const char* caller) {
  TScript* s = FromState(L);
  Thread* self = nullptr;
  if (s)
    for (auto& t : s->mThreads)
      if (t->co == L && t->running) self = t.get();
  if (!self) return luaL_error(L, "%s: only usable in a script thread", caller);
  // Stored before yielding, since UpdateThreads treats a thread without a condition as ready and
  // would resume it at its next pass.
  self->wait = std::move(wait);
  return lua_yield(L, 0);
}

}  // namespace engine
