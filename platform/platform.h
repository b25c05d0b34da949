#pragma once
// TPlatform: the engine's process-wide services (tasks, display, time, URL opener)
// and the handles the other services draw and play through.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/tasks.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class TScript;
class TStringTable;
class TWindowManager;

class TPlatform {
 public:
  static TPlatform* GetInstance();

  // Per-loop tasks (the window manager's update runs them). Not owned unless `owned`.
  void AddTask(TTask* task, bool owned = false);
  void RemoveTask(TTask* task);
  void RunTasks();
  // Timer tasks (run with the per-loop tasks when due).
  void AddAnimTask(TAnimTask* task, bool owned = false);
  void RemoveAnimTask(TAnimTask* task);
  // Tasks run after the renderer lost and re-created its textures.
  void AddTextureResetTask(TTask* task, bool owned = false);
  void RemoveTextureResetTask(TTask* task);
  void RunTextureResetTasks();
  // Marks the textures as reset, so the reset tasks run this frame (also the test hook).
  void SimulateTextureReset() { mTexturesReset = true; }
  bool TakeTextureReset();

  int64_t GetTimer() const;  // milliseconds

  // Display: sets the mode and shows the window.
  bool InitDisplay(int width, int height, bool fullScreen, int a = 0, int b = 0);
  bool IsDisplayInitialised() const { return mDisplayInit; }
  // The command line's --window (0) or --fullscreen (1) wins over what InitDisplay asks; -1 none.
  void SetDisplayOverride(int mode) { mDisplayOverride = mode; }
  bool IsFullScreen() const { return mFullScreen; }
  bool SetFullScreen(bool on);

  void OpenUrl(const std::string& url);
  const std::vector<std::string>& OpenedUrls() const { return mOpenedUrls; }
  // false: the engine stops showing its own pointer (the game draws one).
  void EnableCustomCursor(bool on);
  bool IsCustomCursorEnabled() const { return mCustomCursor; }

  bool IsHeadless() const { return mHeadless; }
  void SetHeadless(bool on) { mHeadless = on; }

  // Events injected by tests, handled at the next pump like real input.
  void InjectEvent(const TEvent& e) { mInjected.push_back(e); }
  bool TakeInjectedEvent(TEvent& e);
  // The pointer position as last seen (logical coordinates).
  TPoint GetMousePosition() const { return mMouse; }
  void SetMousePosition(TPoint p) { mMouse = p; }

  // Ends the main loop at the end of this frame with the given exit code.
  void RequestQuit(int exitCode = 0);
  bool IsQuitRequested() const { return mQuit; }
  int GetExitCode() const { return mExitCode; }
  void ClearQuit() { mQuit = false; mExitCode = 0; }

  // The front-end script: the window manager's script, created by the engine loop.
  TScript* GetFrontEndScript() const { return mFrontEnd.get(); }
  void SetFrontEndScript(std::unique_ptr<TScript> s);

  TStringTable* GetStringTable();
  TWindowManager* GetWindowManager() const { return mWindowManager; }
  void SetWindowManager(TWindowManager* wm) { mWindowManager = wm; }

  // SDL handles (set by the engine loop).
  SDL_Window* GetSDLWindow() const { return mWindow; }
  SDL_Renderer* GetSDLRenderer() const { return mRenderer; }
  SDL_Surface* GetOffscreenSurface() const { return mOffscreen; }
  void SetSDLHandles(SDL_Window* w, SDL_Renderer* r, SDL_Surface* offscreen) {
    mWindow = w;
    mRenderer = r;
    mOffscreen = offscreen;
  }

  // Drops every task and request (between in-process tests).
  void Reset();

 private:
  struct Entry {
    TTask* task;
    std::unique_ptr<TTask> owner;
    bool removed = false;
  };
  static void Add(std::vector<Entry>& list, TTask* task, bool owned);
  static void Remove(std::vector<Entry>& list, TTask* task);
  static void Run(std::vector<Entry>& list, bool anim);
  static void Compact(std::vector<Entry>& list);

  std::vector<Entry> mTasks;
  std::vector<Entry> mAnimTasks;
  std::vector<Entry> mResetTasks;
  bool mTexturesReset = false;

  bool mDisplayInit = false;
  int mDisplayOverride = -1;
  bool mFullScreen = false;
  bool mCustomCursor = true;
  bool mHeadless = false;
  std::vector<std::string> mOpenedUrls;
  std::deque<TEvent> mInjected;
  TPoint mMouse;
  bool mQuit = false;
  int mExitCode = 0;

  std::unique_ptr<TScript> mFrontEnd;
  std::unique_ptr<TStringTable> mStrings;
  TWindowManager* mWindowManager = nullptr;
  SDL_Window* mWindow = nullptr;
  SDL_Renderer* mRenderer = nullptr;
  SDL_Surface* mOffscreen = nullptr;
};

}  // namespace engine
