#pragma once
// TWindow: the engine's window. Windows form a tree owned by their parents (the
// window manager owns the roots); positions are relative to the parent, except
// for modal windows, which sit in screen coordinates. Every window has a serial
// id, so scripts and messages can name it without holding a pointer.
// Layout keys every window reads: x, y, w, h, visible, enabled (by the layout
// builder), name (after Init), background (a colour filled behind it), timer
// (ms) with ontimer (a function; answering false stops it) and timermode (1 or 3).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/lua_ref.h"
#include "platform/tasks.h"
#include "platform/types.h"
#include "platform/window/message.h"

namespace engine {

class TClock;
class TModalWindow;
class TWindow;
class TWindowStyle;

// A window type's creator; its address is also the class id of the is-kind-of test.
using TWindowCreator = std::unique_ptr<TWindow> (*)();
using TClassId = TWindowCreator;

// Visits a window's direct children; Visit answers false to stop.
class TWindowSpider {
 public:
  virtual ~TWindowSpider() = default;
  virtual bool Visit(TWindow* child) = 0;
};

// The animation timer of one window: calls its OnTaskAnimate when due.
class TWindowAnim : public TAnimTask {
 public:
  explicit TWindowAnim(TWindow* owner) : mOwner(owner) {}
  bool DoTask() override;

 private:
  TWindow* mOwner;
};

// A window lies within this many pixels of its parent and is at most this large:
// far past any screen, and far enough inside int that sums along a deep tree of
// windows stay exact (a layout or a script may say anything).
constexpr int kMaxWindowCoordinate = 1 << 24;

class TWindow {
 public:
  enum Flags : uint32_t {
    kFlagEnabled = 256,
    kFlagVisible = 512,
    kFlagShown = 768,  // enabled + visible
    kFlagOpaque = 4096,
    kFlagNeedsInit = 0x2000,
  };

  TWindow();
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  static std::unique_ptr<TWindow> Create();
  static TClassId ClassId() { return &Create; }

  // --- virtual slots ---
  virtual const char* GetClassName() const { return "TWindow"; }
  virtual bool IsKindOf(TClassId id) const { return id == ClassId(); }
  virtual void Init(TWindowStyle& style);
  virtual void PostChildrenInit(TWindowStyle& style);
  virtual void Draw();  // the "background" colour, when the layout gives one
  virtual void PostDraw() {}
  virtual bool OnMessage(const TMessage& message);
  virtual bool OnTaskAnimate();  // false stops the timer
  virtual bool OnMouseDown(TPoint) { return false; }
  virtual bool OnMouseUp(TPoint) { return false; }
  virtual bool OnMouseMove(TPoint) { return false; }
  virtual bool OnMouseLeave() { return false; }
  virtual bool OnExtendedMouseEvent(int /*code*/, TPoint) { return false; }
  virtual bool OnMouseWheel(int /*steps*/, TPoint) { return false; }
  virtual bool OnKeyDown(int) { return false; }
  virtual bool OnKeyUp(int) { return false; }
  virtual bool OnChar(int) { return false; }
  virtual void SetScrollPosition(float) {}
  virtual void OnNewParent() {}
  virtual TWindow* AddChild(std::unique_ptr<TWindow> child);
  // Windows that take keys when clicked (text entry).
  virtual bool WantsFocus() const { return false; }
  // Windows whose picture is placed by something else than their rectangle:
  // drawn even with an empty rectangle, clipped to the screen, not to it.
  virtual bool DrawsBeyondItsRect() const { return false; }
  // True for TModalWindow and what derives from it (set by its constructor).
  bool IsModal() const { return mIsModal; }

  // --- identity ---
  uint32_t GetId() const { return mId; }
  std::string GetIdString() const;  // "%8x" of the serial
  static TWindow* FromId(uint32_t id);  // null once the window is gone
  const std::string& GetName() const { return mName; }
  void SetName(const std::string& name) { mName = name; }

  // --- tree ---
  TWindow* GetParent() const { return mParent; }
  // The modal window this window belongs to (itself for a modal window).
  TModalWindow* GetModalParent() const;
  const std::vector<std::unique_ptr<TWindow>>& GetChildren() const { return mChildren; }
  std::unique_ptr<TWindow> RemoveChild(TWindow* child);
  // Searches the descendants, depth first in child order; depth -1 = any depth.
  TWindow* FindChildWindow(const std::string& name, int depth = -1) const;
  void WalkChildren(TWindowSpider& spider) const;
  bool IsAncestorOf(const TWindow* w) const;

  // --- geometry ---
  // Positions and sizes are kept within kMaxWindowCoordinate (sizes never below 0).
  void MoveTo(int x, int y);
  void SetSize(int w, int h);
  int GetWidth() const { return mRect.Width(); }
  int GetHeight() const { return mRect.Height(); }
  const TIntRect& GetRect() const { return mRect; }  // in the parent's coordinates
  TIntRect GetScreenRect() const;
  TPoint ClientToScreen(TPoint p) const;
  TPoint ScreenToClient(TPoint p) const;

  // --- flags ---
  void AddFlags(uint32_t f) { mFlags |= f; }
  void ClearFlags(uint32_t f) { mFlags &= ~f; }
  uint32_t GetFlags() const { return mFlags; }
  bool IsVisible() const { return (mFlags & kFlagVisible) != 0; }
  bool IsEnabled() const { return (mFlags & kFlagEnabled) != 0; }
  bool IsShown() const { return (mFlags & kFlagShown) == kFlagShown; }

  // --- messages ---
  // Offers the message to this window, then to each parent, until one handles it.
  bool BubbleMessage(const TMessage& message);

  // --- animation timer ---
  void StartAnimTimer(int periodMs, int mode);
  void StopAnimTimer();
  TAnimTask* GetWindowAnim() const { return mAnim.get(); }
  std::shared_ptr<TClock> GetAnimClock() const;  // the layer clock of the modal parent
  // Runs the timer when due (the window manager calls it for the top layer only).
  void RunAnimTimer();

 protected:
  bool mIsModal = false;
  // Lua function the default OnTaskAnimate calls ("ontimer" layout key).
  TLuaFunction mOnTimer;

 private:
  friend class TWindowManager;
  uint32_t mId;
  std::string mName;
  TWindow* mParent = nullptr;
  std::vector<std::unique_ptr<TWindow>> mChildren;
  TIntRect mRect;
  uint32_t mFlags = kFlagShown;
  std::unique_ptr<TWindowAnim> mAnim;
  bool mHasBackground = false;
  TFloatColor mBackground;
  bool mAnimRunning = false;
  bool mAnimStopAsked = false;
};

// Checked downcast over IsKindOf; null when the window is of another kind.
template <class T>
T* WindowCast(TWindow* w) {
  return w && w->IsKindOf(T::ClassId()) ? static_cast<T*>(w) : nullptr;
}
template <class T>
const T* WindowCast(const TWindow* w) {
  return w && w->IsKindOf(T::ClassId()) ? static_cast<const T*>(w) : nullptr;
}

}  // namespace engine
