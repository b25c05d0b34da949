#pragma once
// TModalWindow: one layer of the modal stack. It owns the layer clock that the
// animation timers of its windows read (paused while another modal lies above),
// closes on a type-1 message addressed to it, and keeps the windows that must
// hear a mouse-leave when a modal is pushed above.
#include <memory>
#include <vector>

#include "platform/lua_ref.h"
#include "platform/window/window.h"

namespace engine {

class TModalWindow : public TWindow {
 public:
  TModalWindow();
  ~TModalWindow() override;

  static std::unique_ptr<TWindow> Create();
  static TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "TModalWindow"; }
  bool IsKindOf(TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

  void Init(TWindowStyle& style) override;
  // Type 1 with an empty name or this window's id string closes it, as do the
  // named messages "startclose" and "quickclose".
  bool OnMessage(const TMessage& message) override;
  // A message that no window of this layer handled: the layout's "onbutton"
  // function hears pressed buttons by name.
  bool OnUnhandledMessage(const TMessage& message);

  // Pops this window (and everything above it) from the modal stack.
  void Close();

  const std::shared_ptr<TClock>& GetClock() const { return mClock; }

  void SetDefaultFocus(TWindow* w) { mDefaultFocus = w ? w->GetId() : 0; }
  TWindow* GetDefaultFocus() const { return FromId(mDefaultFocus); }

  void AddMouseOverWindow(TWindow* w);
  void RemoveMouseOverWindow(TWindow* w);
  // The listed windows that still exist.
  std::vector<TWindow*> GetMouseOverWindows() const;
  // Every listed window hears a mouse-leave (a modal was pushed above).
  void SendMouseOverLeave();

 private:
  std::shared_ptr<TClock> mClock;
  uint32_t mDefaultFocus = 0;
  std::vector<uint32_t> mMouseOver;
  TLuaFunction mOnButton;
};

}  // namespace engine
