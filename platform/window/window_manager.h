#pragma once
// TWindowManager: owns every window. The modal stack sits on a root modal
// window (each pushed modal is a child of the one below it, so popping one takes
// everything above with it); top-level windows are drawn over the stack every
// frame. Input goes to the input listeners, then to the top modal layer only.
// Popped windows are destroyed at the end of the frame, never during their own
// callbacks.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/window/message.h"
#include "platform/window/modal_window.h"
#include "platform/window/window.h"

namespace engine {

class TScript;

class TWindowManager {
 public:
  TWindowManager();
  ~TWindowManager();
  TWindowManager(const TWindowManager&) = delete;
  TWindowManager& operator=(const TWindowManager&) = delete;

  // The engine's window manager (null before the engine started it).
  static TWindowManager* GetInstance();

  // --- window types ---
  // Defines the Lua constructor `name` on the script; a later registration replaces the earlier.
  void AddWindowType(const std::string& name, TWindowCreator creator);
  TWindowCreator FindWindowType(const std::string& name) const;
  std::unique_ptr<TWindow> CreateWindow(const std::string& type) const;

  TScript* GetScript() const;

  // --- modal stack ---
  TModalWindow* GetRootWindow() const { return mRoot.get(); }
  TModalWindow* GetTopModal() const { return mStack.back(); }
  const std::vector<TModalWindow*>& GetModalStack() const { return mStack; }
  // The old top's clock pauses and its mouse-over windows hear a leave; the new one gets the focus.
  TModalWindow* PushModal(std::unique_ptr<TModalWindow> modal);
  // Pops the named modal (name or id string) and every modal above it. The root stays.
  bool DoPopModal(const std::string& nameOrId);
  bool DoPopModal(TModalWindow* modal);
  bool IsOnModalStack(uint32_t id) const;

  // --- top-level windows (drawn over everything; the front one last) ---
  TWindow* AddTopLevelWindow(std::unique_ptr<TWindow> w);
  void RemoveTopLevelWindow(TWindow* w);

  // --- input ---
  void AddInputListener(TWindow* w);
  void RemoveInputListener(TWindow* w);
  void SetFocus(TWindow* w);
  TWindow* GetFocus() const;
  // The window under the pointer that took the last move.
  TWindow* GetHoverWindow() const { return TWindow::FromId(mHover); }
  bool HandleEvent(const TEvent& e);

  // --- messages ---
  void PostMessage(const TMessage& m);  // delivered at the next Update, by target id
  size_t PendingMessages() const { return mMessages.size(); }

  // --- frame ---
  void Invalidate() { ++mInvalidations; }
  uint64_t GetInvalidations() const { return mInvalidations; }
  bool Update(float seconds);
  bool Draw();
  // Takes a window out of use; it is destroyed at the end of the frame.
  void DestroyLater(std::unique_ptr<TWindow> w);
  void FlushDestroyed();
  size_t PendingDestruction() const { return mGraveyard.size(); }

  // --- scripts and dialogs ---
  // Builds the layout file's top-level window (see layout.h); null when nothing built.
  std::unique_ptr<TWindow> LoadLayout(const std::string& file, lua_State* L = nullptr);
  // Builds a layout, wraps a non-modal top in a plain TModalWindow and pushes it.
  TModalWindow* OpenModal(const std::string& file, lua_State* L = nullptr);
  // Never waits: sets "body" and "title" and starts DoModal(file) in a new thread.
  void DisplayDialog(const std::string& file, const std::string& body, const std::string& title,
                     const std::string& windowName);
  // Runs text as a new script thread with window current, at once, to its first wait.
  // onEnd runs when that thread ends (also on an error); false when it never started.
  bool DoLuaStringInWindow(TWindow* window, const std::string& text, std::function<void()> onEnd = {});

  struct DialogRecord {
    std::string file, body, title;
  };
  const std::vector<DialogRecord>& GetDialogLog() const { return mDialogLog; }
  void LogDialog(const DialogRecord& r) { mDialogLog.push_back(r); }
  // First window of that name from the top modal down, then the top-level windows.
  TWindow* FindWindow(const std::string& name) const;

  static constexpr const char* kErrorDialog = "scripts/error.lua";

 private:
  void DrawTree(TWindow* w);
  void RunTimers(TWindow* w);
  // Windows under p in the top layer, front to back.
  void CollectUnder(TWindow* w, TPoint p, std::vector<uint32_t>& out) const;
  bool DispatchPointer(const TEvent& e);
  bool DispatchKey(const TEvent& e);
  bool OfferToListeners(const TEvent& e);
  static bool Offer(TWindow* w, const TEvent& e);
  TWindow* KeyTarget() const;
  void FocusTop();

  std::map<std::string, TWindowCreator> mTypes;
  std::unique_ptr<TModalWindow> mRoot;
  std::vector<TModalWindow*> mStack;  // bottom (root) to top
  std::vector<std::unique_ptr<TWindow>> mTopLevel;  // front first
  std::vector<uint32_t> mListeners;
  std::vector<std::unique_ptr<TWindow>> mGraveyard;
  std::deque<TMessage> mMessages;
  uint32_t mFocus = 0;
  uint32_t mHover = 0;
  uint32_t mCapture = 0;
  uint64_t mInvalidations = 0;
  std::vector<DialogRecord> mDialogLog;
  uint32_t mErrorDialog = 0;
  bool mOpeningErrorDialog = false;
  int mBuilding = 0;  // layouts being built right now
  struct PendingDialog {
    DialogRecord record;
    std::string windowName;
  };
  std::vector<PendingDialog> mDeferred;
  void OpenDialog(const std::string& file, const std::string& body, const std::string& title,
                  const std::string& windowName);
};

}  // namespace engine
