/*
 * Keeps the tree of windows, their places and their timers, and carries messages up through it. A
 * parent owns its children, while a registry maps ids to live windows, so code that calls handlers
 * can hold an id and look it up again afterwards. Coordinates are relative to the parent up to the
 * nearest modal window, which also ends a message's way up and supplies the timer clock.
 * RunAnimTimer drives the timer, and a stop asked for during its callback waits until that
 * returns.
 */
#include "platform/window/window.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

#include "platform/clock.h"
#include "platform/window/draw.h"
#include "platform/window/modal_window.h"
#include "platform/window/window_manager.h"
#include "platform/window/window_style.h"

namespace engine {

namespace {
constexpr int kMaxCoordinate = kMaxWindowCoordinate;
// Where a window can be on the screen, however deep its tree.
constexpr int64_t kMaxScreenCoordinate = int64_t{1} << 30;

// Starts at 1, since 0 stands for no window.
uint32_t g_nextId = 1;
std::unordered_map<uint32_t, TWindow*>& Live() {
  // Made on first use, so it exists even for a window constructed during static initialization.
  static std::unordered_map<uint32_t, TWindow*> live;
  return live;
}
}  // namespace

bool TWindowAnim::DoTask() { return mOwner->OnTaskAnimate(); }

TWindow::TWindow() : mId(g_nextId++) { Live()[mId] = this; }

TWindow::~TWindow() {
  // Leaves the registry first, so FromId already answers null for this window while its children
  // are destroyed.
  Live().erase(mId);
  // The derived parts of this window are gone already: children leave it before
  // they go, so none of them calls into what is left of their parent.
  for (auto& c : mChildren) c->mParent = nullptr;
  while (!mChildren.empty()) mChildren.pop_back();
}

std::unique_ptr<TWindow> TWindow::Create() { return std::make_unique<TWindow>(); }

TWindow* TWindow::FromId(uint32_t id) {
  auto it = Live().find(id);
  return it == Live().end() ? nullptr : it->second;
}

std::string TWindow::GetIdString() const {
  char buf[16];
  // Padded with spaces to eight places: id 26 gives six spaces and "1a". A close message must
  // carry this exact form to match.
  std::snprintf(buf, sizeof buf, "%8x", mId);
  return buf;
}

void TWindow::Init(TWindowStyle& style) {
  mHasBackground = style.Has("background");
  if (mHasBackground) mBackground = style.GetColor("background", mBackground);
  // A timer that calls a script function: { timer = ms, timermode = 1 or 3, ontimer = function }.
  int period = style.GetInt("timer", 0);
  // Without both a positive period and a function no timer is started.
  if (period > 0 && style.GetFunction("ontimer", mOnTimer)) StartAnimTimer(period, style.GetInt("timermode", 1));
}

void TWindow::PostChildrenInit(TWindowStyle&) {}

void TWindow::Draw() {
  if (mHasBackground) WindowFillRect(GetScreenRect(), mBackground);
}

bool TWindow::OnMessage(const TMessage&) { return false; }

bool TWindow::OnTaskAnimate() {
  if (!mOnTimer.IsValid()) return false;
  lua_State* L = mOnTimer.GetState();
  // A failed call ends the timer, as does a returned false. Nil counts as a wish to go on, so a
  // handler without a return value keeps running.
  if (!mOnTimer.Call(0, 1, "ontimer")) return false;
  bool keep = lua_isnil(L, -1) || lua_toboolean(L, -1);
  lua_pop(L, 1);
  return keep;
}

TWindow* TWindow::AddChild(std::unique_ptr<TWindow> child) {
  if (!child) return nullptr;
  TWindow* raw = child.get();
  raw->mParent = this;
  mChildren.push_back(std::move(child));
  // Called once the child is linked both ways, so the hook can already walk up to its new parent.
  // The raw pointer returned stays owned by this window.
  raw->OnNewParent();
  return raw;
}

// Ownership passes to the caller, so dropping the result destroys the child. Only direct children
// are found; for others the answer is null.
std::unique_ptr<TWindow> TWindow::RemoveChild(TWindow* child) {
  for (auto it = mChildren.begin(); it != mChildren.end(); ++it) {
    if (it->get() == child) {
      std::unique_ptr<TWindow> out = std::move(*it);
      mChildren.erase(it);
      out->mParent = nullptr;
      return out;
    }
  }
  return nullptr;
}

// The search starts at the window itself, so a modal window answers itself. The cast relies on
// IsModal being true for TModalWindow objects only.
TModalWindow* TWindow::GetModalParent() const {
  for (const TWindow* w = this; w; w = w->mParent)
    if (w->IsModal()) return static_cast<TModalWindow*>(const_cast<TWindow*>(w));
  return nullptr;
}

// Goes depth first, so a match deep under an earlier child comes before a later direct child.
// Depth 1 looks at direct children, 2 also at theirs; 0 and negative values set no limit.
TWindow* TWindow::FindChildWindow(const std::string& name, int depth) const {
  for (const auto& c : mChildren) {
    if (c->mName == name) return c.get();
    if (depth != 1)
      if (TWindow* f = c->FindChildWindow(name, depth < 0 ? -1 : depth - 1)) return f;
  }
  return nullptr;
}

void TWindow::WalkChildren(TWindowSpider& spider) const {
  // By id: a visitor may remove children as it goes.
  std::vector<uint32_t> ids;
  for (const auto& c : mChildren) ids.push_back(c->mId);
  for (uint32_t id : ids) {
    TWindow* c = FromId(id);
    // A child destroyed or moved to another parent since the list was made is skipped, and one
    // added meanwhile is not visited. A false from Visit ends the walk.
    if (c && c->mParent == this && !spider.Visit(c)) break;
  }
}

// A window counts as its own ancestor, and null gives false.
bool TWindow::IsAncestorOf(const TWindow* w) const {
  for (; w; w = w->mParent)
    if (w == this) return true;
  return false;
}

void TWindow::MoveTo(int x, int y) {
  // Taken before the rectangle is replaced, so a move keeps the size.
  int w = mRect.Width(), h = mRect.Height();
  x = std::clamp(x, -kMaxCoordinate, kMaxCoordinate);
  y = std::clamp(y, -kMaxCoordinate, kMaxCoordinate);
  mRect = {x, y, x + w, y + h};
}

void TWindow::SetSize(int w, int h) {
  // The top left corner stays put and a negative size becomes 0.
  mRect.right = mRect.left + std::clamp(w, 0, kMaxCoordinate);
  mRect.bottom = mRect.top + std::clamp(h, 0, kMaxCoordinate);
}

TPoint TWindow::ClientToScreen(TPoint p) const {
  // Summed in 64 bits, as a deep tree could run past an int. Point 5,5 in a child at 10,20 of a
  // modal at 100,50 gives 115,75.
  int64_t x = p.x, y = p.y;
  // A modal window sits in screen coordinates whatever its parent.
  for (const TWindow* w = this; w; w = w->mParent) {
    x += w->mRect.left;
    y += w->mRect.top;
    if (w->IsModal()) break;
  }
  return {static_cast<int>(std::clamp(x, -kMaxScreenCoordinate, kMaxScreenCoordinate)),
          static_cast<int>(std::clamp(y, -kMaxScreenCoordinate, kMaxScreenCoordinate))};
}

TPoint TWindow::ScreenToClient(TPoint p) const {
  TPoint o = ClientToScreen({0, 0});
  auto clamp = [](int64_t v) {
    return static_cast<int>(std::clamp(v, int64_t{INT32_MIN}, int64_t{INT32_MAX}));
  };
  // The difference of two ints may not fit an int, so it is taken in 64 bits and then limited.
  return {clamp(int64_t{p.x} - o.x), clamp(int64_t{p.y} - o.y)};
}

TIntRect TWindow::GetScreenRect() const {
  TPoint o = ClientToScreen({0, 0});
  return {o.x, o.y, o.x + mRect.Width(), o.y + mRect.Height()};
}

bool TWindow::BubbleMessage(const TMessage& message) {
  uint32_t id = mId;
  for (TWindow* w = this; w;) {
    TWindow* parent = w->mParent;
    // Noted before the handler runs, as it may unlink this window or destroy the parent.
    uint32_t parentId = parent ? parent->mId : 0;
    if (w->OnMessage(message)) return true;
    // A modal window is the top of its own chain: the layers below never see it.
    if (w->IsModal()) break;
    // A handler may have taken the window out of the tree; go on from its old parent.
    if (parentId && !FromId(parentId)) break;
    w = parentId ? FromId(parentId) : nullptr;
  }
  // The sender is looked up anew, and the modal is the one above its present place in the tree. If
  // the sender is gone, the message goes unhandled.
  if (TWindow* self = FromId(id))
    if (TModalWindow* modal = self->GetModalParent()) return modal->OnUnhandledMessage(message);
  return false;
}

void TWindow::StartAnimTimer(int periodMs, int mode) {
  // A restart from within the callback takes back a stop asked for earlier in it.
  mAnimStopAsked = false;
  if (!mAnim) {
    mAnim = std::make_unique<TWindowAnim>(this);
    mAnim->SetClock(GetAnimClock());
  }
  mAnim->SetPeriod(periodMs, mode);
}

void TWindow::StopAnimTimer() {
  // Destroying the timer here would pull it from under its own RunIfDue call, so the wish is noted
  // and RunAnimTimer carries it out.
  if (mAnimRunning)
    mAnimStopAsked = true;
  else
    mAnim.reset();
}

std::shared_ptr<TClock> TWindow::GetAnimClock() const {
  TModalWindow* m = GetModalParent();
  // Outside a modal layer there is no layer clock, and the timer is given null.
  return m ? m->GetClock() : nullptr;
}

void TWindow::RunAnimTimer() {
  // A callback that leads back here must not start the timer a second time.
  if (!mAnim || mAnimRunning) return;
  std::shared_ptr<TClock> clock = GetAnimClock();
  // The window may have moved to another layer since the last run.
  if (mAnim->GetClock() != clock) mAnim->SetClock(clock);
  mAnimRunning = true;
  bool keep = mAnim->RunIfDue();
  mAnimRunning = false;
  // A false result drops the timer even if the callback had just restarted it.
  if (!keep || mAnimStopAsked) {
    mAnim.reset();
    mAnimStopAsked = false;
  }
}

}  // namespace engine
