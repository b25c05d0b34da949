/*
 * Runs the window system: a stack of modal windows over a permanent root, plus top-level windows
 * drawn above them all. HandleEvent offers input to the listeners first and then to the windows of
 * the top modal, while Update opens deferred dialogs, runs tasks, delivers messages and fires
 * timers, and Draw paints the layers from the bottom up. Handlers can close windows while a loop
 * is running, so most loops here walk copied serial ids and look each one up again. Removed
 * windows wait in a graveyard that Update and Draw empty.
 */
#include "platform/window/window_manager.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/render/renderer.h"
#include "platform/script.h"
#include "platform/window/draw.h"
#include "platform/window/layout.h"

namespace engine {

namespace {
bool Contains(const std::vector<uint32_t>& v, uint32_t id) { return std::find(v.begin(), v.end(), id) != v.end(); }

}  // namespace

TWindowManager::TWindowManager() : mRoot(std::make_unique<TModalWindow>()) {
  mRoot->SetName("root");
  mRoot->SetSize(kScreenWidth, kScreenHeight);
  // The root is entry 0 and DoPopModal refuses to remove it, so there is a top modal for as long
  // as the manager runs.
  mStack.push_back(mRoot.get());
}

TWindowManager::~TWindowManager() {
  // Windows may ask the manager for things while they go: take them down in order.
  mStack.resize(1);
  mListeners.clear();
  mMessages.clear();
  // The stack still holds the root while these windows go, so a destructor that asks for the top
  // modal gets an answer.
  mGraveyard.clear();
  mTopLevel.clear();
  mRoot.reset();
  mStack.clear();
}

TWindowManager* TWindowManager::GetInstance() { return TPlatform::GetInstance()->GetWindowManager(); }

void TWindowManager::AddWindowType(const std::string& name, TWindowCreator creator) {
  if (name.empty() || !creator) return;
  // Registering a name again replaces its creator. The script constructor is defined only when a
  // script exists at this point.
  mTypes[name] = creator;
  if (TScript* s = GetScript()) DefineLayoutConstructor(s->GetLuaState(), name);
}

TWindowCreator TWindowManager::FindWindowType(const std::string& name) const {
  auto it = mTypes.find(name);
  return it == mTypes.end() ? nullptr : it->second;
}

std::unique_ptr<TWindow> TWindowManager::CreateWindow(const std::string& type) const {
  TWindowCreator c = FindWindowType(type);
  return c ? c() : nullptr;
}

TScript* TWindowManager::GetScript() const { return TPlatform::GetInstance()->GetFrontEndScript(); }

// --- modal stack ---

TModalWindow* TWindowManager::PushModal(std::unique_ptr<TModalWindow> modal) {
  if (!modal) return nullptr;
  TModalWindow* below = GetTopModal();
  // A covered layer's clock stands still until DoPopModal uncovers the layer and starts it again.
  below->GetClock()->Pause();
  below->SendMouseOverLeave();
  if (TWindow* h = GetHoverWindow()) h->OnMouseLeave();
  // Hover and capture belong to the layer being covered. A capture left in place would keep
  // sending moves and the next release to a window under the new modal.
  mHover = 0;
  mCapture = 0;
  TModalWindow* raw = modal.get();
  // The modal becomes a child of the layer below, which owns it; mStack holds plain pointers only.
  below->AddChild(std::move(modal));
  mStack.push_back(raw);
  FocusTop();
  Invalidate();
  return raw;
}

// Both searches run from the top down and stop before the root, so of two modals with the same
// name the upper one closes. Ids are tried on the whole stack before any name.
bool TWindowManager::DoPopModal(const std::string& nameOrId) {
  // The id string exactly as handed out (it is space-padded, so no name looks like it).
  for (size_t i = mStack.size(); i-- > 1;)
    if (mStack[i]->GetIdString() == nameOrId) return DoPopModal(mStack[i]);
  for (size_t i = mStack.size(); i-- > 1;)
    if (mStack[i]->GetName() == nameOrId) return DoPopModal(mStack[i]);
  return false;
}

// Closes the modal and all layers above it. With root, A, B, C stacked, popping B erases B and C
// from the stack, and detaching B from A takes C along, because PushModal made C a child of B.
bool TWindowManager::DoPopModal(TModalWindow* modal) {
  auto it = std::find(mStack.begin(), mStack.end(), modal);
  if (it == mStack.end() || it == mStack.begin()) return false;  // not stacked, or the root
  mStack.erase(it, mStack.end());
  // Hover and capture are dropped only when they point into the closed layers; a capture held by a
  // top-level window, for one, stays.
  if (TWindow* h = GetHoverWindow(); h && modal->IsAncestorOf(h)) mHover = 0;
  if (TWindow* c = TWindow::FromId(mCapture); c && modal->IsAncestorOf(c)) mCapture = 0;
  // The call may come from a handler of a window inside this modal, so the modal is only detached
  // here and destroyed at a later flush.
  if (TWindow* parent = modal->GetParent()) DestroyLater(parent->RemoveChild(modal));
  GetTopModal()->GetClock()->Start();
  FocusTop();
  Invalidate();
  return true;
}

// Takes an id and not a pointer, so a waiting script can still ask after the modal has been
// destroyed.
bool TWindowManager::IsOnModalStack(uint32_t id) const {
  for (TModalWindow* m : mStack)
    if (m->GetId() == id) return true;
  return false;
}

// --- top-level windows ---

TWindow* TWindowManager::AddTopLevelWindow(std::unique_ptr<TWindow> w) {
  if (!w) return nullptr;
  TWindow* raw = w.get();
  // Newest first: Draw walks this list backwards and so paints the newest window last, over the
  // older ones.
  mTopLevel.insert(mTopLevel.begin(), std::move(w));
  raw->OnNewParent();
  return raw;
}

void TWindowManager::RemoveTopLevelWindow(TWindow* w) {
  for (auto it = mTopLevel.begin(); it != mTopLevel.end(); ++it) {
    if (it->get() == w) {
      // Taken out before the erase, which would otherwise destroy the window at once, perhaps
      // inside one of its own handlers.
      std::unique_ptr<TWindow> out = std::move(*it);
      mTopLevel.erase(it);
      DestroyLater(std::move(out));
      return;
    }
  }
}

// --- input ---

void TWindowManager::AddInputListener(TWindow* w) {
  if (w && !Contains(mListeners, w->GetId())) mListeners.push_back(w->GetId());
}

void TWindowManager::RemoveInputListener(TWindow* w) {
  if (w) mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), w->GetId()), mListeners.end());
}

void TWindowManager::SetFocus(TWindow* w) { mFocus = w ? w->GetId() : 0; }
TWindow* TWindowManager::GetFocus() const { return TWindow::FromId(mFocus); }

void TWindowManager::FocusTop() {
  TModalWindow* top = GetTopModal();
  TWindow* f = top->GetDefaultFocus();
  // A default focus outside the top modal is ignored, and the modal itself takes the keys.
  SetFocus(f && top->IsAncestorOf(f) ? f : top);
}

// Picks the focused window, then the modal's default focus, then the modal. The first two must be
// shown and lie in the top layer. mFocus is not changed, so a focused window that is hidden for a
// while gets the keys again once it is shown.
TWindow* TWindowManager::KeyTarget() const {
  TModalWindow* top = GetTopModal();
  TWindow* f = GetFocus();
  if (f && f->GetModalParent() == top && f->IsShown()) return f;
  f = top->GetDefaultFocus();
  if (f && f->GetModalParent() == top && f->IsShown()) return f;
  return top;
}

bool TWindowManager::Offer(TWindow* w, const TEvent& e) {
  // The event keeps its screen point; each window is given the point in its own coordinates.
  TPoint p = w->ScreenToClient(e.point);
  switch (e.type) {
    case kEventLeftDown: return w->OnMouseDown(p);
    case kEventLeftUp: return w->OnMouseUp(p);
    case kEventMouseMove: return w->OnMouseMove(p);
    case kEventMouseLeave: return w->OnMouseLeave();
    case kEventExtendedMouse: return w->OnExtendedMouseEvent(e.code, p);
    case kEventWheel: return w->OnMouseWheel(e.code, p);
    case kEventKeyDown: return w->OnKeyDown(e.code);
    case kEventKeyUp: return w->OnKeyUp(e.code);
    case kEventChar: return w->OnChar(e.code);
    default: return false;
  }
}

bool TWindowManager::OfferToListeners(const TEvent& e) {
  // A copy, because a handler may add or remove listeners. One added during the loop first hears
  // the next event.
  std::vector<uint32_t> ids = mListeners;
  for (uint32_t id : ids)
    if (TWindow* w = TWindow::FromId(id); w && Offer(w, e)) return true;
  return false;
}

// Lists the windows under p with the topmost first: later children before earlier ones and a
// parent after its children, the reverse of the drawing order. Modal children are layers of their
// own and are left out.
void TWindowManager::CollectUnder(TWindow* w, TPoint p, std::vector<uint32_t>& out) const {
  // A parent that is not shown or does not contain p ends the search, so a child reaching outside
  // its parent is not hit there.
  if (!w->IsShown() || !w->GetScreenRect().Contains(p)) return;
  const auto& kids = w->GetChildren();
  for (size_t i = kids.size(); i-- > 0;)
    if (!kids[i]->IsModal()) CollectUnder(kids[i].get(), p, out);
  out.push_back(w->GetId());
}

bool TWindowManager::DispatchPointer(const TEvent& e) {
  TModalWindow* top = GetTopModal();
  std::vector<uint32_t> under;
  CollectUnder(top, e.point, under);
  // Answers the id of the window that took the event, or 0. The offered list, when given, records
  // whoever was asked, the taker included.
  auto offerUnder = [&](std::vector<uint32_t>* offered) -> uint32_t {
    for (uint32_t id : under) {
      TWindow* w = TWindow::FromId(id);
      if (!w) continue;
      if (offered) offered->push_back(id);
      if (Offer(w, e)) return id;
    }
    return 0;
  };

  switch (e.type) {
    case kEventMouseMove: {
      std::vector<uint32_t> offered;
      uint32_t taker = 0;
      if (TWindow* cap = TWindow::FromId(mCapture)) {
        // While a capture lasts, the windows under the pointer are not asked, even when the
        // captured window declines the move.
        offered.push_back(mCapture);
        if (Offer(cap, e)) taker = mCapture;
      } else {
        taker = offerUnder(&offered);
      }
      // Listed windows hear every move, so they can tell the pointer has left them.
      for (TWindow* w : top->GetMouseOverWindows())
        if (!Contains(offered, w->GetId())) Offer(w, e);
      // The old hover window is told when another window, or none, takes the move: with hover 7
      // and taker 9, window 7 gets OnMouseLeave.
      if (mHover && mHover != taker)
        if (TWindow* old = TWindow::FromId(mHover)) old->OnMouseLeave();
      mHover = taker;
      return taker != 0;
    }
    case kEventLeftDown: {
      uint32_t taker = offerUnder(nullptr);
      // Whoever takes the press gets the moves and the release too, even once the pointer is
      // outside it; 0 means no capture.
      mCapture = taker;
      // Looked up again by id, since the press handler may have destroyed the window.
      if (TWindow* w = TWindow::FromId(taker); w && w->WantsFocus()) SetFocus(w);
      return taker != 0;
    }
    case kEventLeftUp: {
      if (TWindow* cap = TWindow::FromId(mCapture)) {
        // Cleared before the offer, so code called by the handler already finds the capture ended.
        mCapture = 0;
        return Offer(cap, e);
      }
      mCapture = 0;
      return offerUnder(nullptr) != 0;
    }
    case kEventExtendedMouse:
    case kEventWheel:
      return offerUnder(nullptr) != 0;
    case kEventMouseLeave: {
      if (TWindow* h = GetHoverWindow()) h->OnMouseLeave();
      mHover = 0;
      top->SendMouseOverLeave();
      return false;
    }
    default:
      return false;
  }
}

bool TWindowManager::DispatchKey(const TEvent& e) {
  TModalWindow* top = GetTopModal();
  for (TWindow* w = KeyTarget(); w;) {
    // Read before the offer, since the handler may detach w. The climb then goes on from the
    // former parent if it still exists.
    uint32_t parent = w->GetParent() ? w->GetParent()->GetId() : 0;
    if (Offer(w, e)) return true;
    // Stops at the top modal: its parent is the layer below, which must not get keys while
    // covered.
    if (w == top) break;
    w = TWindow::FromId(parent);
  }
  return false;
}

bool TWindowManager::HandleEvent(const TEvent& e) {
  // Queued event types are turned away before the listeners hear of them.
  if (IsQueuedEvent(e.type)) return false;
  if (OfferToListeners(e)) return true;
  switch (e.type) {
    case kEventKeyDown:
    case kEventKeyUp:
    case kEventChar:
      return DispatchKey(e);
    default:
      return DispatchPointer(e);
  }
}

// --- messages ---

void TWindowManager::PostMessage(const TMessage& m) { mMessages.push_back(m); }

// --- frame ---

void TWindowManager::RunTimers(TWindow* w) {
  uint32_t id = w->GetId();
  w->RunAnimTimer();
  // The window's own timer may have destroyed it, so w must not be touched before this check.
  if (!TWindow::FromId(id)) return;
  std::vector<uint32_t> kids;
  for (const auto& c : w->GetChildren())
    if (!c->IsModal()) kids.push_back(c->GetId());
  // A sibling's timer may remove or move a child, so each one is run only if it still exists and
  // still belongs to w.
  for (uint32_t k : kids)
    if (TWindow* c = TWindow::FromId(k); c && c->GetParent() == w) RunTimers(c);
}

bool TWindowManager::Update(float) {
  FlushDestroyed();
  std::vector<PendingDialog> dialogs;
  // Swapped out first, so a dialog deferred while these open waits for the next update. OpenDialog
  // is called directly because DisplayDialog has already logged and checked them.
  dialogs.swap(mDeferred);
  for (const PendingDialog& d : dialogs) OpenDialog(d.record.file, d.record.body, d.record.title, d.windowName);
  TPlatform::GetInstance()->RunTasks();
  // Only what was queued before this update; messages posted now wait for the next.
  std::deque<TMessage> due;
  due.swap(mMessages);
  for (const TMessage& m : due)
    if (TWindow* target = TWindow::FromId(m.target)) target->OnMessage(m);
  // Animation timers of the top modal layer only (and of the windows over everything).
  RunTimers(GetTopModal());
  std::vector<uint32_t> tops;
  for (const auto& w : mTopLevel) tops.push_back(w->GetId());
  for (uint32_t id : tops)
    if (TWindow* w = TWindow::FromId(id)) RunTimers(w);
  return true;
}

void TWindowManager::DrawTree(TWindow* w) {
  // Shown means visible and enabled, so a window with either flag off is skipped together with its
  // whole subtree.
  if (!w->IsShown()) return;
  uint32_t id = w->GetId();
  const bool free = w->DrawsBeyondItsRect();
  TWindowClip clip(free ? TIntRect{0, 0, kScreenWidth, kScreenHeight} : w->GetScreenRect(), !free);
  // An empty clip skips this window's own drawing but not its children, since a child that draws
  // beyond its rectangle is clipped to the screen instead.
  if (!clip.IsEmpty()) w->Draw();
  if (!TWindow::FromId(id)) return;
  std::vector<uint32_t> kids;
  for (const auto& c : w->GetChildren())
    if (!c->IsModal()) kids.push_back(c->GetId());
  for (uint32_t k : kids)
    if (TWindow* c = TWindow::FromId(k); c && c->GetParent() == w) DrawTree(c);
  if (!clip.IsEmpty()) w->PostDraw();
}

bool TWindowManager::Draw() {
  TRenderer* renderer = TRenderer::GetInstance();
  bool in2d = renderer && renderer->Begin2d();
  // A window's Draw may pop modals, so the loop walks a copy and checks each one again. A popped
  // modal can still be asked for its id, because it sits in the graveyard until the flush at the
  // end.
  std::vector<TModalWindow*> stack = mStack;
  for (TModalWindow* m : stack)
    if (IsOnModalStack(m->GetId())) DrawTree(m);
  std::vector<uint32_t> tops;
  for (const auto& w : mTopLevel) tops.push_back(w->GetId());
  for (size_t i = tops.size(); i-- > 0;)
    if (TWindow* w = TWindow::FromId(tops[i])) DrawTree(w);
  if (in2d) renderer->End2d();
  FlushDestroyed();
  return true;
}

void TWindowManager::DestroyLater(std::unique_ptr<TWindow> w) {
  if (!w) return;
  // The window lives on until the flush and its id still resolves, so it would go on hearing input
  // if it stayed listed.
  RemoveInputListener(w.get());
  mGraveyard.push_back(std::move(w));
}

void TWindowManager::FlushDestroyed() {
  // A destructor may retire more windows: loop until none is left.
  while (!mGraveyard.empty()) {
    // Swapped into a local list, so a destructor that calls DestroyLater adds to the emptied
    // member and not to the vector being cleared.
    std::vector<std::unique_ptr<TWindow>> dead;
    dead.swap(mGraveyard);
    dead.clear();
  }
}

// --- scripts and dialogs ---

std::unique_ptr<TWindow> TWindowManager::LoadLayout(const std::string& file, lua_State* L) {
  TScript* s = GetScript();
  if (!s) return nullptr;
  // A count and not a flag, so that a layout loaded while another is being built does not end the
  // outer one's building state. DisplayDialog defers while it is above zero.
  ++mBuilding;
  std::unique_ptr<TWindow> w;
  {
    TFileExistsMemo memo;  // the content does not change while the layout is built
    w = BuildLayoutFile(*this, L ? L : s->GetLuaState(), file);
  }
  --mBuilding;
  return w;
}

TModalWindow* TWindowManager::OpenModal(const std::string& file, lua_State* L) {
  std::unique_ptr<TWindow> top = LoadLayout(file, L);
  // A failed layout leaves the modal stack as it was.
  if (!top) return nullptr;
  std::unique_ptr<TModalWindow> modal;
  if (top->IsModal()) {
    // The cast holds because only TModalWindow and its descendants count as modal.
    modal.reset(static_cast<TModalWindow*>(top.release()));
  } else {
    modal = std::make_unique<TModalWindow>();
    // The screen-sized wrapper takes the layout's name, so PopModal can find the modal by it.
    modal->SetName(top->GetName());
    modal->SetSize(kScreenWidth, kScreenHeight);
    modal->AddChild(std::move(top));
  }
  return PushModal(std::move(modal));
}

void TWindowManager::DisplayDialog(const std::string& file, const std::string& body, const std::string& title,
                                   const std::string& windowName) {
  // Logged before any check, so refused and deferred dialogs are in the log too.
  mDialogLog.push_back({file, body, title});
  bool isError = file == kErrorDialog;
  // An error dialog counts as open while it is loading, while it is on the stack, or while it
  // waits in mDeferred. This keeps an error raised by the error dialog itself from opening another
  // one without end.
  bool errorOpen = mOpeningErrorDialog || (mErrorDialog && IsOnModalStack(mErrorDialog));
  if (isError)
    for (const PendingDialog& d : mDeferred) errorOpen = errorOpen || d.record.file == kErrorDialog;
  if (isError && errorOpen) {
    Log("DisplayDialog: %s: %s (an error dialog is already open)", title.c_str(), body.c_str());
    return;
  }
  // Asked for while a layout is being built (its errors): open it over that layout, next update.
  if (mBuilding > 0) {
    mDeferred.push_back({{file, body, title}, windowName});
    return;
  }
  OpenDialog(file, body, title, windowName);
}

void TWindowManager::OpenDialog(const std::string& file, const std::string& body, const std::string& title,
                                const std::string& windowName) {
  TScript* s = GetScript();
  if (!s) return;
  bool isError = file == kErrorDialog;
  lua_State* L = s->GetLuaState();
  // Body and title travel as script globals, set before the thread starts so the dialog's layout
  // can read them.
  lua_pushstring(L, body.c_str());
  lua_setglobal(L, "body");
  lua_pushstring(L, title.c_str());
  lua_setglobal(L, "title");
  TWindow* context = windowName.empty() ? nullptr : FindWindow(windowName);
  TModalWindow* before = GetTopModal();
  if (isError) mOpeningErrorDialog = true;
  // The file name goes in as a quoted literal, so quotes or backslashes in it cannot break the
  // chunk.
  s->StartThreadFromString("DoModal(" + LuaStringLiteral(file) + ")", context ? context->GetId() : 0,
                           "=DisplayDialog");
  if (isError) {
    mOpeningErrorDialog = false;
    // A changed top modal shows that the dialog did open; otherwise the old id stays.
    if (GetTopModal() != before) mErrorDialog = GetTopModal()->GetId();
  }
}

bool TWindowManager::DoLuaStringInWindow(TWindow* window, const std::string& text, std::function<void()> onEnd) {
  TScript* s = GetScript();
  if (!s) return false;
  TScript::EndFn end;
  // The callback's two arguments are dropped; without onEnd an empty function is passed on.
  if (onEnd) end = [onEnd = std::move(onEnd)](bool, const std::string&) { onEnd(); };
  return s->StartThreadFromString(text, window ? window->GetId() : 0, "=DoLuaStringInWindow", std::move(end));
}

// Searches the modal layers from the top down, each modal before its descendants, and then the
// top-level windows, newest first. With duplicate names, the one in the uppermost modal is found.
TWindow* TWindowManager::FindWindow(const std::string& name) const {
  for (size_t i = mStack.size(); i-- > 0;) {
    TModalWindow* m = mStack[i];
    if (m->GetName() == name) return m;
    if (TWindow* w = m->FindChildWindow(name)) return w;
  }
  for (const auto& t : mTopLevel) {
    if (t->GetName() == name) return t.get();
    if (TWindow* w = t->FindChildWindow(name)) return w;
  }
  return nullptr;
}

}  // namespace engine
