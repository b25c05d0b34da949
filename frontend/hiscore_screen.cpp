/*
 * Drives the score screen as a small state machine over mState and redraws everything from it.
 * Buttons and the script's SubmissionDone start requests and enter a waiting state; OnTaskAnimate
 * polls the client and moves on from categories to scores to the fetched list, or to the failed
 * state. UpdateText is the one place that turns the state into visible children: it hides them
 * first and then shows what applies, calling FillTable for the rows. A change of state is
 * therefore followed by UpdateText and UpdateButtons, except between the two waiting states, which
 * look the same.
 */
#include "frontend/hiscore_screen.h"

#include <algorithm>
#include <cstdio>

#include "framework/window_helpers.h"
#include "frontend/menu_functions.h"
#include "runtime/state/player_profile.h"
#include "platform/window/window_global.h"
#include "platform/config.h"
#include "platform/hiscores.h"
#include "platform/platform.h"
#include "platform/render/text_layout.h"
#include "platform/script.h"
#include "platform/string_table.h"
#include "platform/window/image_window.h"
#include "platform/window/text.h"
#include "platform/window/window_manager.h"

namespace {

constexpr int kPollMs = 20;
constexpr int kPollMode = 1;
constexpr int kModeCount = 1;
constexpr int kNameStartSize = 20;
// Pixels the left panel moves right when the screen is local only.
constexpr int kLocalPanelShift = 95;

// Children that UpdateText may show in some state. A new state-dependent child belongs here too,
// or it stays visible after its state has passed.
constexpr const char* kHidden[] = {"eligible", "eligibleasterisk", "server", "error", "info", "category",
                                   "local", "global", "topplayers", "congratulations", "dnq", "yourrank",
                                   "yourrankglobalinfo", "rankvalue", "scrollup", "scrolldown"};

bool LocalOnly() { return engine::GetSettingFlag("hiscorelocal"); }

std::string TableText(const std::string& label, const std::string& a1 = "") {
  engine::TPlatform* p = engine::TPlatform::GetInstance();
  return p ? p->GetStringTable()->GetString(label, a1, "", "", "", "") : std::string();
}

std::string Num(int v, const char* format = "%d") {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

void SetCellText(engine::TWindow* w, const std::string& text) {
  if (auto* t = engine::WindowCast<engine::TText>(w)) t->SetText(text);
}

// --- the window's script globals ---
int lf_GetState(lua_State* L) {
  THiscore* w = engine::BoundWindow<THiscore>(L);
  // Without a window the script gets 0, the same value as kLocal.
  lua_pushnumber(L, w ? w->GetState() : 0);
  return 1;
}

int lf_EligibleScoreAvailable(lua_State* L) {
  // The client is looked up only if this state has a bound window; a missing window or client
  // reads as false.
  engine::TPfHiscores* s = engine::BoundWindow<THiscore>(L) ? GetProfileHiscores() : nullptr;
  lua_pushboolean(L, s && s->GetRequestStatus(engine::TPfHiscores::kQueryEligible));
  return 1;
}

int lf_ScoreAvailable(lua_State* L) {
  engine::TPfHiscores* s = engine::BoundWindow<THiscore>(L) ? GetProfileHiscores() : nullptr;
  lua_pushboolean(L, s && s->GetRequestStatus(engine::TPfHiscores::kQueryLocalScore));
  return 1;
}

int lf_UpdateText(lua_State* L) {
  if (THiscore* w = engine::BoundWindow<THiscore>(L)) w->UpdateText();
  return 0;
}

int lf_SubmissionDone(lua_State* L) {
  if (THiscore* w = engine::BoundWindow<THiscore>(L)) w->SubmissionDone(lua_toboolean(L, 1) != 0);
  return 0;
}

struct Global {
  const char* name;
  lua_CFunction fn;
};
// The constructor and destructor both walk this table, so an entry added here is bound and unbound
// without further work.
constexpr Global kGlobals[] = {{"GetState", lf_GetState},
                               {"EligibleScoreAvailable", lf_EligibleScoreAvailable},
                               {"ScoreAvailable", lf_ScoreAvailable},
                               {"UpdateText", lf_UpdateText},
                               {"SubmissionDone", lf_SubmissionDone}};

}  // namespace

// Switches the text part to plain before the value goes in, so that a player's name holding markup
// characters is shown literally. The restyle runs only on the first call for a given text, since
// the flag stays set.
void SetPlainText(engine::TText& text, const std::string& value) {
  engine::TWindowText& part = text.GetTextPart();
  if (!part.plain) {
    part.plain = true;
    part.Restyle();
  }
  text.SetText(value);
}

THiscore::THiscore() {
  for (const Global& g : kGlobals) engine::BindWindowGlobal(g.name, g.fn, this);
}

THiscore::~THiscore() {
  for (const Global& g : kGlobals) engine::UnbindWindowGlobal(g.name, g.fn, this);
}

std::unique_ptr<engine::TWindow> THiscore::Create() { return std::make_unique<THiscore>(); }

engine::TPfHiscores* THiscore::Scores() { return GetProfileHiscores(); }

engine::TWindow* THiscore::Child(const char* name) const { return FindChildWindow(name, -1); }
void THiscore::Show(const char* name) { WindowShow(Child(name)); }
void THiscore::Hide(const char* name) { WindowHide(Child(name)); }

void THiscore::PostChildrenInit(engine::TWindowStyle& style) {
  TWindow::PostChildrenInit(style);
  StartAnimTimer(kPollMs, kPollMode);
  // Child names count from 1 and the arrays from 0: row 0 holds "name1", "score1", "1" and "p1_1".
  // A child that is absent or of another type is stored as null, which the code using these arrays
  // has to allow for.
  for (int n = 1; n <= kRows; ++n) {
    const int i = n - 1;
    mNameCells[i] = engine::WindowCast<engine::TText>(Child(("name" + Num(n)).c_str()));
    mScoreCells[i] = engine::WindowCast<engine::TText>(Child(("score" + Num(n)).c_str()));
    mRankCells[i] = engine::WindowCast<engine::TText>(Child(Num(n).c_str()));
    mRowImages[i] = engine::WindowCast<engine::TImage>(Child(("p1_" + Num(n)).c_str()));
  }
  if (LocalOnly()) {
    // Without the online half the left panel moves over to fill the screen.
    if (engine::TWindow* panel = Child("leftpanel")) panel->MoveTo(panel->GetRect().left + kLocalPanelShift, panel->GetRect().top);
  }
  // The cells and the mode text must be looked up before UpdateText, which works through these
  // cached pointers.
  mModeText = engine::WindowCast<engine::TText>(Child("gamemode"));
  UpdateText();
  UpdateButtons();
}

void THiscore::UpdateButtons() {
  // The script finds the buttons in this screen even while it is being built.
  tMenuScope scope(this);
  if (engine::TWindowManager* wm = engine::TWindowManager::GetInstance())
    if (engine::TScript* script = wm->GetScript()) script->DoLuaString("UpdateButtons();");
}

void THiscore::HideAll() {
  for (int i = 0; i < kRows; ++i) {
    WindowHide(mNameCells[i]);
    WindowHide(mScoreCells[i]);
    WindowHide(mRankCells[i]);
    WindowHide(mRowImages[i]);
  }
  for (const char* name : kHidden) Hide(name);
}

// Rebuilds the whole screen from mState, mResult and the client's data. It starts from everything
// hidden, so each block below only has to show what its state needs, and calling it again at any
// time is harmless.
void THiscore::UpdateText() {
  HideAll();
  const bool localOnly = LocalOnly();
  engine::TPfHiscores* scores = Scores();
  tPlayerProfile* profile = GetPlayerProfile();
  const int mode = profile ? profile->GetGameMode() : 0;
  // Only mode 0 has a title; another mode gets an empty one.
  if (mModeText) mModeText->SetText(mode == 0 ? TableText("gamemode1") : std::string());

  if (localOnly) {
    Hide("rightpanel");
    Hide("rightpanelsmall");
  } else if (mState == kLocal) {
    Show("rightpanel");
    Hide("rightpanelsmall");
  } else {
    Hide("rightpanel");
    Show("rightpanelsmall");
  }

  // The failed and waiting states skip this, so their rows stay hidden.
  if (mState == kLocal || mState == kFetched) FillTable();

  if (mState == kLocal) {
    if (scores && scores->GetRequestStatus(engine::TPfHiscores::kQueryEligible)) {
      Show("eligible");
      Show("eligibleasterisk");
    }
    Show("info");
  }

  if (mState == kFetched) {
    Show("category");
    std::string name;
    if (scores && scores->GetCategoryName(mCategory, name))
      if (auto* t = engine::WindowCast<engine::TText>(Child("category"))) SetPlainText(*t, name);
    // The general rank hint is shown first and taken away again by a submission result or a known
    // rank, so it remains only when neither exists.
    Show("yourrankglobalinfo");
    int rank = 0;
    const bool found = scores && scores->GetRequestStatus(engine::TPfHiscores::kQueryFetchedRank, &rank);
    if (mResult == kQualified) {
      Show("congratulations");
      Hide("yourrankglobalinfo");
    } else if (mResult == kNotQualified) {
      Show("dnq");
      Hide("yourrankglobalinfo");
    }
    // Independent of the result above: a qualified player with a known rank sees both the
    // congratulations and the rank.
    if (found) {
      Show("yourrank");
      SetCellText(Child("yourrank"), TableText("yourrank", Num(rank)));
      Hide("yourrankglobalinfo");
    }
  }

  if (mState == kWaitCategories || mState == kWaitScores) Show("server");

  if (mState == kFailed) {
    Show("error");
    if (auto* t = engine::WindowCast<engine::TText>(Child("error"))) SetPlainText(*t, mErrorText);
  }

  // Must come last, because it takes back what the kLocal block has just shown.
  if (localOnly) {
    Hide("info");
    Hide("eligible");
    Hide("eligibleasterisk");
  }
}

// Fills the row cells from the local or the fetched list, starting at mScroll. It relies on
// HideAll having run: rows past the end of the list are not touched here and simply stay hidden.
void THiscore::FillTable() {
  engine::TPfHiscores* scores = Scores();
  const bool localOnly = LocalOnly();
  const bool local = mState != kFetched;
  int count = 0;
  if (!local) {
    count = scores ? scores->GetScoreCount(false) : 0;
    if (!localOnly) Show("global");
    // The message handler moves mScroll by ten without a check, so the limits are applied here.
    // With 23 scores, scrolling down from 10 asks for 20 and gets 18, which shows the last five; a
    // list of three gives -2, raised to 0.
    mScroll = std::max(std::min(mScroll, count - 5), 0);
    WindowSetShown(Child("scrollup"), mScroll > 0);
    WindowSetShown(Child("scrolldown"), mScroll + kRows < count);
  } else {
    count = scores ? scores->GetScoreCount(true) : 0;
    if (!localOnly) Show("local");
    if (localOnly) Show("topplayers");
    Hide("scrollup");
    Hide("scrolldown");
    // The local list has no scrolling, so the position is lost when the player goes back to it.
    mScroll = 0;
  }
  const bool images = !localOnly && !engine::GetSettingFlag("hiscoreanon");
  // A null client left count at 0, so the loop body can use scores unchecked.
  for (int r = 0; r < kRows && mScroll + r < count; ++r) {
    engine::THiscoreRow row;
    // A row that can't be read leaves a gap; the following rows keep their places.
    if (!scores->GetScore(local, mScroll + r, row)) continue;
    if (engine::TText* cell = mNameCells[r]) {
      WindowShow(cell);
      SetPlainText(*cell, row.name);
      FitName(*cell);
    }
    if (engine::TText* cell = mScoreCells[r]) {
      cell->SetText(Num(row.score));
      WindowShow(cell);
    }
    if (engine::TText* cell = mRankCells[r]) {
      WindowShow(cell);
      cell->SetText(Num(row.rank, "%d."));
    }
    if (!row.flag && images) WindowShow(mRowImages[r]);
  }
}

// Measures at the current size before shrinking, so a name that already fits changes nothing. If a
// cell was left at 14 and the next name is too wide even for that, the size goes to 19 and walks
// down again. At size 1 it stops, whether or not the name fits.
void THiscore::FitName(engine::TText& cell) {
  // Smaller and smaller until the name fits its cell; the size is kept for the next name.
  for (int size = kNameStartSize; size > 1;) {
    const engine::TIntRect e = cell.GetTextExtent();
    if (e.right < cell.GetWidth() && e.top >= 0 && e.bottom <= cell.GetHeight()) break;
    --size;
    cell.GetTextSprite()->SetFontSize(size);
  }
}

// Called from the script once a submission has ended. It starts the same two-step fetch as the
// "view" button, but keeps the outcome in mResult, which UpdateText shows only when the scores
// have arrived.
void THiscore::SubmissionDone(bool qualified) {
  mState = kWaitCategories;
  if (engine::TPfHiscores* s = Scores()) s->RequestCategories();
  mResult = qualified ? kQualified : kNotQualified;
  UpdateText();
  UpdateButtons();
}

void THiscore::ChangeMode(int step) {
  tPlayerProfile* profile = GetPlayerProfile();
  int mode = (profile ? profile->GetGameMode() : 0) + step;
  // With one mode both directions end at 0: -1 is raised to 0 and 1 wraps to 0. The buttons still
  // drop the last submission's result and reload a fetched list.
  if (mode < 0) mode = 0;
  if (mode >= kModeCount) mode = 0;
  if (profile) profile->SetCurrentGameMode(mode);
  if (mState == kFetched) {
    mState = kWaitScores;
    if (engine::TPfHiscores* s = Scores()) s->RequestScores(mCategory);
  }
  mResult = kNoResult;
  UpdateText();
  UpdateButtons();
}

void THiscore::ChangeCategory(int step) {
  engine::TPfHiscores* s = Scores();
  const int count = s ? s->GetCategoryCount() : 0;
  // Wraps at both ends: with three categories, left from 0 gives 2 and right from 2 gives 0.
  // mScroll is kept and fitted to the new list by FillTable.
  mCategory += step;
  if (mCategory < 0) mCategory = count - 1;
  if (mCategory >= count) mCategory = 0;
  mState = kWaitScores;
  if (s) s->RequestScores(mCategory);
  UpdateText();
  UpdateButtons();
}

bool THiscore::OnMessage(const engine::TMessage& message) {
  if (message.kind != engine::kMsgButtonPressed) return false;
  const std::string& name = message.name;
  // While a request is running or has failed the mode buttons are not handled.
  const bool modeChangeAllowed = mState == kLocal || mState == kFetched;
  if (name == "gamemodeleft" || name == "gamemoderight") {
    if (!modeChangeAllowed) return false;
    ChangeMode(name == "gamemodeleft" ? -1 : 1);
    return true;
  }
  if (name == "categoryleft" || name == "categoryright") {
    ChangeCategory(name == "categoryleft" ? -1 : 1);
    return true;
  }
  // The rest is also offered to the parents and the modal's script.
  if (name == "view") {
    // Forgets an earlier submission, so browsing the online list doesn't bring back its
    // congratulations.
    mResult = kNoResult;
    mState = kWaitCategories;
    if (engine::TPfHiscores* s = Scores()) s->RequestCategories();
    UpdateText();
    UpdateButtons();
  } else if (name == "viewlocal") {
    // Leaving a waiting state also ends the polling, since OnTaskAnimate returns early for kLocal.
    mState = kLocal;
    UpdateText();
    UpdateButtons();
  } else if (name == "scrollup") {
    mScroll -= kRows;
    UpdateText();
  } else if (name == "scrolldown") {
    mScroll += kRows;
    UpdateText();
  }
  return false;
}

// Polls the client, but only while an answer is awaited; in the other states the timer tick does
// nothing. A status that is neither failed nor done changes nothing, and the next tick asks again.
bool THiscore::OnTaskAnimate() {
  if (mState != kWaitCategories && mState != kWaitScores) return true;
  engine::TPfHiscores* scores = Scores();
  if (!scores) return true;
  std::string error;
  bool flag = false;
  const int status = scores->ReceiveScores(error, flag);
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  if (status == engine::TPfHiscores::kFailed) {
    mErrorText = error;
    mState = kFailed;
    UpdateText();
    UpdateButtons();
    if (wm) wm->Invalidate();
  } else if (status == engine::TPfHiscores::kDone) {
    // The same done status ends both steps, so mState tells which one it was. Categories lead
    // straight to the score request for mCategory, without a redraw; scores complete the fetch.
    if (mState == kWaitCategories) {
      mState = kWaitScores;
      scores->RequestScores(mCategory);
    } else {
      mState = kFetched;
      UpdateText();
      UpdateButtons();
      if (wm) wm->Invalidate();
    }
  }
  return true;
}
