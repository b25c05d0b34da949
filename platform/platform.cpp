/*
 * Keeps the task lists, display state, quit request and injected events behind one instance
 * created on first use. The three task lists share the same helpers: removal only marks an entry,
 * and Run erases the marked ones when its pass is over. In headless mode the requested state is
 * still recorded, but SDL is not asked to resize, switch modes, change the pointer or open a URL.
 */
#include "platform/platform.h"

#include <SDL.h>

#include <algorithm>

#include "platform/clock.h"
#include "platform/config.h"
#include "platform/log.h"
#include "platform/script.h"
#include "platform/string_table.h"

namespace engine {

TPlatform* TPlatform::GetInstance() {
  static TPlatform instance;
  return &instance;
}

void TPlatform::Add(std::vector<Entry>& list, TTask* task, bool owned) {
  if (!task) return;
  // A task already live in the list is not added twice, and the first call's ownership stands.
  // Entries marked as removed do not count, so a task the caller owns can be removed and added
  // again during a pass.
  for (auto& e : list)
    if (e.task == task && !e.removed) return;
  Entry e{task, owned ? std::unique_ptr<TTask>(task) : nullptr};
  list.push_back(std::move(e));
}

void TPlatform::Remove(std::vector<Entry>& list, TTask* task) {
  // Marked, not erased: the list may be running right now.
  for (auto& e : list)
    if (e.task == task) e.removed = true;
}

void TPlatform::Compact(std::vector<Entry>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return e.removed; }), list.end());
}

void TPlatform::Run(std::vector<Entry>& list, bool anim) {
  // By index, because a task may add to this list while it runs and growth can move the entries.
  // The size is read anew each turn, so a task added during the pass also runs in it.
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].removed) continue;
    TTask* t = list[i].task;
    // The cast holds because anim is true only for mAnimTasks, which AddAnimTask alone fills.
    bool keep = anim ? static_cast<TAnimTask*>(t)->RunIfDue() : t->DoTask();
    // The list may have changed during the call, so the slot is marked only if it still exists and
    // holds the same task.
    if (!keep && i < list.size() && list[i].task == t) list[i].removed = true;
  }
  Compact(list);
}

void TPlatform::AddTask(TTask* task, bool owned) { Add(mTasks, task, owned); }
void TPlatform::RemoveTask(TTask* task) { Remove(mTasks, task); }
void TPlatform::AddAnimTask(TAnimTask* task, bool owned) { Add(mAnimTasks, task, owned); }
void TPlatform::RemoveAnimTask(TAnimTask* task) { Remove(mAnimTasks, task); }
void TPlatform::AddTextureResetTask(TTask* task, bool owned) { Add(mResetTasks, task, owned); }
void TPlatform::RemoveTextureResetTask(TTask* task) { Remove(mResetTasks, task); }

void TPlatform::RunTasks() {
  Run(mTasks, false);
  Run(mAnimTasks, true);
}

void TPlatform::RunTextureResetTasks() { Run(mResetTasks, false); }

bool TPlatform::TakeTextureReset() {
  // Reading clears the mark, so one reset is answered once.
  bool r = mTexturesReset;
  mTexturesReset = false;
  return r;
}

int64_t TPlatform::GetTimer() const { return GetPlatformTimeMs(); }

bool TPlatform::InitDisplay(int width, int height, bool fullScreen, int, int) {
  mDisplayInit = true;
  if (mDisplayOverride >= 0) fullScreen = mDisplayOverride == 1;
  std::string title = GetConfig("windowtitle");
  if (mWindow && !title.empty()) SDL_SetWindowTitle(mWindow, title.c_str());
  if (mWindow && !mHeadless) {
    SDL_SetWindowSize(mWindow, width, height);
    SDL_ShowWindow(mWindow);
  }
  if (fullScreen != mFullScreen) SetFullScreen(fullScreen);
  return true;
}

bool TPlatform::SetFullScreen(bool on) {
  if (mHeadless || !mWindow) {
    mFullScreen = on;
    return true;
  }
  if (!on) {
    // Going windowed is refused when 800x600 does not fit the desktop.
    SDL_DisplayMode dm;
    // When the desktop mode cannot be read, the size check is skipped and the switch is still
    // tried.
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(mWindow), &dm) == 0 &&
        (dm.w < kScreenWidth || dm.h < kScreenHeight))
      return false;
  }
  if (SDL_SetWindowFullscreen(mWindow, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log("TPlatform::SetFullScreen: %s", SDL_GetError());
    return false;
  }
  // Reached only after SDL has agreed, so a refused switch leaves the flag at the old mode.
  mFullScreen = on;
  return true;
}

void TPlatform::OpenUrl(const std::string& url) {
  mOpenedUrls.push_back(url);
  if (mHeadless) return;
  if (SDL_OpenURL(url.c_str()) != 0) Log("TPlatform::OpenUrl: %s: %s", url.c_str(), SDL_GetError());
}

void TPlatform::EnableCustomCursor(bool on) {
  // on: the engine shows its own (the system's) pointer; off: the game draws the pointer itself.
  mCustomCursor = on;
  if (!mHeadless) SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
}

bool TPlatform::TakeInjectedEvent(TEvent& e) {
  if (mInjected.empty()) return false;
  e = mInjected.front();
  mInjected.pop_front();
  return true;
}

void TPlatform::RequestQuit(int exitCode) {
  // The first request's code stands: RequestQuit(3) followed by RequestQuit(0) still exits with 3,
  // until ClearQuit or Reset.
  if (!mQuit) mExitCode = exitCode;
  mQuit = true;
}

void TPlatform::SetFrontEndScript(std::unique_ptr<TScript> s) { mFrontEnd = std::move(s); }

TStringTable* TPlatform::GetStringTable() {
  if (!mStrings) mStrings = std::make_unique<TStringTable>();
  return mStrings.get();
}

// Clearing the lists deletes the owned tasks, and pointers from GetStringTable end here; the next
// call builds a new table. The SDL handles, front-end script, window manager, headless flag and
// pointer state are kept.
void TPlatform::Reset() {
  mTasks.clear();
  mAnimTasks.clear();
  mResetTasks.clear();
  mTexturesReset = false;
  mInjected.clear();
  mOpenedUrls.clear();
  mQuit = false;
  mExitCode = 0;
  mDisplayInit = false;
  mDisplayOverride = -1;
  mFullScreen = false;
  mStrings.reset();
}

}  // namespace engine
