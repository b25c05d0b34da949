/*
 * Pages through the award list and writes the current award's texts into two windows found through
 * the parent. Keys and the script global both end in ShowPage, which picks the award for an index,
 * or go straight to FillPage with a name. FillPage builds string labels from that name and falls
 * back to generic ones. The global is bound in Init and unbound in the destructor, with the same
 * function and window.
 */
#include "frontend/awards_window.h"

#include <algorithm>

#include "runtime/state/scene_list.h"
#include "platform/lua_values.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "platform/string_table.h"
#include "platform/window/modal_window.h"
#include "platform/window/text.h"
#include "platform/window/window_global.h"
#include "platform/window/window_manager.h"

namespace {

constexpr int kKeyUp = -128;
constexpr int kKeyDown = -127;
constexpr const char* kGlobal = "SendAwardMessage";

// A global string with each backslash-n turned into a line break.
std::string GlobalText(const std::string& label) {
  const std::string s = engine::TPlatform::GetInstance()->GetStringTable()->GetString(label);
  std::string out;
  out.reserve(s.size());
  // The four characters A, backslash, n, B become A, line break, B. A backslash before another
  // character, or at the very end, is copied unchanged.
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// The engine answers a missing label with a text that holds "#####".
std::string TextOr(const std::string& label, const std::string& fallback) {
  std::string s = GlobalText(label);
  return s.find("#####") == std::string::npos ? s : GlobalText(fallback);
}

// The global reaches its window through the window's id, so a call after the
// window is gone does nothing.
int lf_SendAwardMessage(lua_State* L) {
  if (tAwardsWindow* w = engine::BoundWindow<tAwardsWindow>(L)) w->SendAwardMessage(engine::LuaToString(L, 1));
  return 0;
}

void SetText(engine::TWindow* w, const std::string& text) {
  if (engine::TText* t = engine::WindowCast<engine::TText>(w)) t->SetText(text);
}

}  // namespace

tAwardsWindow::tAwardsWindow() = default;

tAwardsWindow::~tAwardsWindow() { engine::UnbindWindowGlobal(kGlobal, &lf_SendAwardMessage, this); }

std::unique_ptr<engine::TWindow> tAwardsWindow::Create() { return std::make_unique<tAwardsWindow>(); }

void tAwardsWindow::Init(engine::TWindowStyle& style) {
  engine::BindWindowGlobal(kGlobal, &lf_SendAwardMessage, this);
  StartAnimTimer(20, 1);
  if (engine::TModalWindow* modal = GetModalParent()) modal->SetDefaultFocus(this);
  mPageCount = kPageCount;
  mPageIndex = 0;
  zuWindow::Init(style);
}

void tAwardsWindow::PostChildrenInit(engine::TWindowStyle& style) {
  zuWindow::PostChildrenInit(style);
  // The first page is filled here rather than in Init, after the base class has finished its own
  // step for the children.
  ShowPage(mPageIndex);
}

void tAwardsWindow::ShowPage(int index) {
  // Paging stops at both ends instead of wrapping: with 12 pages, index -1 becomes 0 and 12
  // becomes 11. The count is tested first because std::clamp needs an upper bound that is not
  // below the lower one.
  mPageIndex = mPageCount > 0 ? std::clamp(index, 0, mPageCount - 1) : 0;
  // The page count is fixed while the award list may be shorter, so a page past its end gets the
  // placeholder name, whose texts are looked up like those of an award.
  const tAwardEntry* a = GetAwardList().GetCount() > mPageIndex ? GetAwardList().GetAt(mPageIndex) : nullptr;
  FillPage(a ? a->name : "oops");
}

void tAwardsWindow::FillPage(const std::string& awardName) {
  mAwardName = awardName;
  if (engine::TWindowManager* wm = engine::TWindowManager::GetInstance()) wm->Invalidate();
  engine::TWindow* parent = GetParent();
  engine::TWindow* body = parent ? parent->FindChildWindow("item_body", -1) : nullptr;
  engine::TWindow* title = parent ? parent->FindChildWindow("item_title", -1) : nullptr;
  SetText(title, TextOr(awardName + "_title", "award_title_generic"));
  if (GetAwardList().IsAwardEarned(awardName))
    SetText(body, TextOr(awardName + "_body", "award_body_generic"));
  else
    SetText(body, TextOr(awardName + "_teaser", "award_teaser_generic"));
}

// Text other than the two page commands is taken as an award name. That leaves mPageIndex alone,
// so a later go_left or go_right moves from the last page shown, not from the named award.
void tAwardsWindow::SendAwardMessage(const std::string& text) {
  if (text == "go_left")
    ShowPage(mPageIndex - 1);
  else if (text == "go_right")
    ShowPage(mPageIndex + 1);
  else
    FillPage(text);
}

bool tAwardsWindow::OnKeyDown(int key) {
  if (key == kKeyUp) {
    ShowPage(mPageIndex - 1);
    return true;
  }
  if (key == kKeyDown) {
    ShowPage(mPageIndex + 1);
    return true;
  }
  return false;
}
