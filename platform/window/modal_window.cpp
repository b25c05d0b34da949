/*
 * Runs one modal layer: closes it on request, starts its script button handler and remembers which
 * windows to tell when it is covered. A message that nobody in the layer takes comes back from
 * TWindow::BubbleMessage to OnUnhandledMessage. Windows are kept as ids and looked up on use, so a
 * destroyed one drops out by itself.
 */
#include "platform/window/modal_window.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/script.h"
#include "platform/window/window_manager.h"
#include "platform/window/window_style.h"

namespace engine {

TModalWindow::TModalWindow() : mClock(TClock::Create()) { mIsModal = true; }
TModalWindow::~TModalWindow() = default;

std::unique_ptr<TWindow> TModalWindow::Create() { return std::make_unique<TModalWindow>(); }

void TModalWindow::Init(TWindowStyle& style) {
  TWindow::Init(style);
  style.GetFunction("onbutton", mOnButton);
}

bool TModalWindow::OnMessage(const TMessage& m) {
  // The two names close the window whatever the message's kind; the kind counts only for an empty
  // name or the id string.
  bool close = (m.kind == kMsgClose && (m.name.empty() || m.name == GetIdString())) || m.name == "startclose" ||
               m.name == "quickclose";
  if (!close) return false;
  Close();
  return true;
}

bool TModalWindow::OnUnhandledMessage(const TMessage& m) {
  if (m.kind != kMsgButtonPressed || !mOnButton.IsValid()) return false;
  // As a script thread with this window current, so the handler may wait (DoModal).
  lua_State* L = mOnButton.GetState();
  TScript* script = TScript::FromState(L);
  if (!script) return false;
  // A Lua closure: C closures cannot be resumed across a wait.
  static const char* kCall = "local f, name = ... ; return function() f(name) end";
  if (luaL_loadstring(L, kCall) != 0) {
    lua_pop(L, 1);
    return false;
  }
  // The loaded chunk takes the handler and the button's name and returns a closure over both,
  // which stays on the stack for StartThread.
  mOnButton.Push(L);
  lua_pushstring(L, m.name.c_str());
  if (lua_pcall(L, 2, 1, 0) != 0) {
    lua_pop(L, 1);
    return false;
  }
  script->StartThread(GetId());
  return true;
}

void TModalWindow::Close() {
  if (TWindowManager* wm = TWindowManager::GetInstance()) wm->DoPopModal(this);
}

void TModalWindow::AddMouseOverWindow(TWindow* w) {
  if (!w) return;
  if (std::find(mMouseOver.begin(), mMouseOver.end(), w->GetId()) == mMouseOver.end()) mMouseOver.push_back(w->GetId());
}

void TModalWindow::RemoveMouseOverWindow(TWindow* w) {
  if (!w) return;
  mMouseOver.erase(std::remove(mMouseOver.begin(), mMouseOver.end(), w->GetId()), mMouseOver.end());
}

std::vector<TWindow*> TModalWindow::GetMouseOverWindows() const {
  std::vector<TWindow*> out;
  for (uint32_t id : mMouseOver)
    if (TWindow* w = FromId(id)) out.push_back(w);
  return out;
}

void TModalWindow::SendMouseOverLeave() {
  // A leave handler may destroy windows later in this list, hence the second lookup.
  for (TWindow* w : GetMouseOverWindows())
    if (FromId(w->GetId())) w->OnMouseLeave();
}

}  // namespace engine
