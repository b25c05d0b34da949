#pragma once
// The engine's script host: a Lua 5.1 state, and script threads that wait on
// platform conditions (frames, milliseconds, a modal closing, ...).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/lua.h"

namespace engine {

// What a waiting script thread waits for. `ready` is tested once per frame;
// `results` pushes the values the waiting call returns (none when empty).
struct ScriptWait {
  std::function<bool()> ready;
  std::function<int(lua_State*)> results;
};

class TScript {
 public:
  TScript();                         // a new content state (lua_sandbox.h)
  explicit TScript(lua_State* state);  // wraps a state it does not own
  ~TScript();
  TScript(const TScript&) = delete;
  TScript& operator=(const TScript&) = delete;

  lua_State* GetLuaState() const { return mL; }

  // Loads, compiles and runs a file; false on any failure (reported).
  // When this script starts threads from chunks, a chunk that returns a
  // function has that function started as a thread, run to its first wait.
  bool RunScript(const std::string& file);
  bool DoLuaString(const std::string& text, const std::string& chunkName = "=DoLuaString");
  // Calls the function below nargs arguments on the stack; always leaves exactly
  // nresults values (nil on error).
  bool RunFunction(int nargs, int nresults);

  void SetStartsThreadsFromChunks(bool on) { mThreadsFromChunks = on; }

  // Starts the function on top of the stack (popped) as a script thread and runs it
  // to its first wait. `window` is the thread's current window id (0: none).
  // onEnd runs when the thread finishes (ok false with the message on an error).
  using EndFn = std::function<void(bool ok, const std::string& error)>;
  bool StartThread(uint32_t window = 0, EndFn onEnd = {});
  // Runs text as a new thread (see StartThread).
  bool StartThreadFromString(const std::string& text, uint32_t window = 0, const std::string& chunkName = "=thread",
                             EndFn onEnd = {});
  // Resumes every thread whose wait holds; threads started meanwhile are tested too.
  void UpdateThreads();
  size_t ThreadCount() const;
  void KillThreads();

  // Where errors go: title and message. The default logs them.
  using ErrorFn = std::function<void(const std::string& title, const std::string& message)>;
  void SetErrorReporter(ErrorFn fn) { mReport = std::move(fn); }
  void ReportError(const std::string& title, const std::string& message);

  // Called from a C function running inside a script thread: registers the wait and
  // yields. Use as `return TScript::Yield(L, wait);`. Outside a thread it raises a Lua error.
  static int Yield(lua_State* L, ScriptWait wait, const char* caller);
  static bool IsInThread(lua_State* L);
  // The current window of the running thread (0 when none or not in a thread).
  static uint32_t CurrentWindow(lua_State* L);
  static TScript* FromState(lua_State* L);

 private:
  struct Thread;
  void Resume(Thread& t, int nargs);
  void Finish(size_t index);
  bool ReportLoadError(const char* where, const std::string& name, int status);
  void Bind();

  lua_State* mL = nullptr;
  bool mOwned = false;
  bool mThreadsFromChunks = false;
  std::vector<std::unique_ptr<Thread>> mThreads;
  ErrorFn mReport;
};

// Frame counter the frame waits read; the engine loop advances it.
uint64_t GetFrameNumber();
void AdvanceFrameNumber();

}  // namespace engine
