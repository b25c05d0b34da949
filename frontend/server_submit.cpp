/*
 * Runs the score submission dialog between its Lua script and the score client. The setup text
 * fills the script's globals, the script calls SubmitToServer, and that starts a request and a
 * timer. Each timer step then polls the client until it reports failure, which is shown in the
 * dialog, or success, which sets gReturnValue and closes the modal window. The Lua global is bound
 * to the window from constructor to destructor.
 */
#include "frontend/server_submit.h"

#include <cstdio>

#include "runtime/game/game_screen.h"
#include "framework/lua_state.h"
#include "framework/window_helpers.h"
#include "frontend/hiscore_screen.h"
#include "frontend/menu_functions.h"
#include "runtime/state/player_profile.h"
#include "platform/window/window_global.h"
#include "platform/harness.h"
#include "platform/hiscores.h"
#include "platform/lua_ref.h"
#include "platform/prefs_db.h"
#include "platform/script.h"
#include "platform/window/button.h"
#include "platform/window/text_edit.h"
#include "platform/window/window_manager.h"

namespace {

constexpr int kPollMode = 1;
constexpr const char* kAnonName = "_anonusername";
constexpr const char* kSubmitGlobal = "SubmitToServer";

// Null when there is no window manager; RunText then drops its text silently.
engine::TScript* FrontEndScript() {
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  return wm ? wm->GetScript() : nullptr;
}

void RunText(const std::string& text) {
  if (engine::TScript* s = FrontEndScript()) s->DoLuaString(text);
}

// What an edit holds as typed (a plain text window: what it shows).
std::string EditText(engine::TWindow* w) {
  if (auto* e = engine::WindowCast<engine::TTextEdit>(w)) return e->GetEditText();
  if (auto* t = engine::WindowCast<engine::TText>(w)) return t->GetText();
  return {};
}

// The type is tested first because lua_tolstring returns null for other types, and a std::string
// must not be built from null. Nil, a boolean or a table therefore gives an empty string with
// length 0.
std::string Arg(lua_State* L, int idx) {
  size_t n = 0;
  const char* s = lua_type(L, idx) == LUA_TSTRING || lua_type(L, idx) == LUA_TNUMBER ? lua_tolstring(L, idx, &n) : "";
  return std::string(s, n);
}

// SubmitToServer(name, account, password, remember, medals) on the live window.
int lf_SubmitToServer(lua_State* L) {
  if (TServerSubmit* w = engine::BoundWindow<TServerSubmit>(L))
    w->SubmitToServer(Arg(L, 1), Arg(L, 2), Arg(L, 3), lua_toboolean(L, 4) != 0, lua_toboolean(L, 5) != 0);
  return 0;
}

}  // namespace

// Binds the script function to this object. The destructor must unbind the same name, function and
// pointer, or a later script call could reach a destroyed window.
TServerSubmit::TServerSubmit() { engine::BindWindowGlobal(kSubmitGlobal, lf_SubmitToServer, this); }

TServerSubmit::~TServerSubmit() {
  engine::UnbindWindowGlobal(kSubmitGlobal, lf_SubmitToServer, this);
}

std::unique_ptr<engine::TWindow> TServerSubmit::Create() { return std::make_unique<TServerSubmit>(); }

void TServerSubmit::Register() {
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  if (!wm) return;
  wm->AddWindowType("SubmitWindow", &TServerSubmit::Create);
  if (lua_State* L = engine::FrontEndLuaState()) {
    zuLuaState front(L);
    RegisterServerSubmitBindings(front);
  }
  RegisterHiscoreTestService();
}

// Builds assignments for the script to run. The name is the one last saved for the current user,
// so each player gets their own. Without a profile or a score store the text is still complete,
// with an empty name, no login and a score of 0.
std::string TServerSubmit::GetLuaServerSubmitSetupVars(bool medals) {
  using engine::LuaStringLiteral;
  tPlayerProfile* profile = GetPlayerProfile();
  engine::TPfHiscores* scores = GetProfileHiscores();
  std::string name;
  if (profile && profile->GetPrefsDB())
    name = profile->GetPrefsDB()->GetString(kAnonName, "", profile->GetCurrentUser());
  std::string text = "gNameEdit=" + LuaStringLiteral(name) + "; ";
  std::string account, secret;
  if (scores && scores->GetRememberedLogin(account, secret)) {
    // Whatever the client answers for the password, the script never sees it.
    text += "gAccountEdit=" + LuaStringLiteral(account) + "; ";
    text += "gPassEdit=" + LuaStringLiteral("") + "; ";
    text += "gRemember=true; ";
  } else {
    text += "gAccountEdit=''; gPassEdit=''; gRemember=false; ";
  }
  if (medals) {
    text += "gMedalsMode=true;";
  } else {
    text += "gMedalsMode=false;";
    // Stays 0 when there is no score store, so the script always finds a number in gEligibleScore.
    int best = 0;
    if (scores) scores->GetRequestStatus(engine::TPfHiscores::kQueryLocalScore, &best);
    char buf[48];
    std::snprintf(buf, sizeof buf, "gEligibleScore=%d", best);
    text += buf;
  }
  return text;
}

// A non-empty account chooses a sign-in, and the name is then neither sent nor saved. Otherwise
// the name goes out with an empty password and is stored for the current user, which is where the
// setup text finds it next time. Nothing waits here for the answer: the timer started at the end
// has OnTaskAnimate ask for it every 20 ms.
void TServerSubmit::SubmitToServer(const std::string& name, const std::string& account, const std::string& password,
                                   bool remember, bool medals) {
  const int kind = medals ? engine::TPfHiscores::kSubmitMedalsKind : engine::TPfHiscores::kSubmitScoreKind;
  engine::TPfHiscores* scores = GetProfileHiscores();
  if (!account.empty()) {
    // With an empty password, remember set and the remembered account, the
    // client signs in with the token it kept.
    if (scores) scores->SubmitScore(account, password, remember, kind);
  } else {
    if (tPlayerProfile* profile = GetPlayerProfile())
      if (engine::TPrefsDB* prefs = profile->GetPrefsDB()) prefs->SetString(kAnonName, name, profile->GetCurrentUser(), true);
    if (scores) scores->SubmitScore(name, "", false, kind);
  }
  SwitchModes(true);
  StartAnimTimer(kPollMs, kPollMode);
}

// Calls the script's own SwitchModes. The scope object must live until RunText has returned, so it
// is a named local.
void TServerSubmit::SwitchModes(bool submitting) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "SwitchModes(%s)", submitting ? "true" : "false");
  tMenuScope scope(this);
  RunText(buf);
}

// Shows the submit button while the name or the account holds text, and hides it when both are
// empty. Other message kinds are left unhandled.
bool TServerSubmit::OnMessage(const engine::TMessage& message) {
  if (message.kind != engine::kMsgTextEdited) return false;
  const bool typed = !EditText(Child("nameedit")).empty() || !EditText(Child("accountedit")).empty();
  engine::TWindow* submit = Child("submittoserver");
  if (submit) {
    if (typed) {
      submit->AddFlags(engine::TWindow::kFlagShown);
    } else {
      submit->ClearFlags(engine::TWindow::kFlagShown);
      // A hidden button must not keep its hover look.
      if (auto* b = engine::WindowCast<engine::TButton>(submit)) b->OnMouseLeave();
    }
  }
  InvalidateScreen();
  return true;
}

// True asks for another poll; a failure or a finished submission returns false to end the polling.
bool TServerSubmit::OnTaskAnimate() {
  engine::TPfHiscores* scores = GetProfileHiscores();
  if (!scores) return true;
  std::string error;
  bool qualified = false;
  const int status = scores->ReceiveScores(error, qualified);
  if (status == engine::TPfHiscores::kFailed) {
    engine::TWindow* shown = Child("submiterror");
    WindowShow(shown);
    if (auto* t = engine::WindowCast<engine::TText>(shown)) SetPlainText(*t, error);
    WindowHide(Child("submitconnect"));
    WindowShow(Child("submiterrorok"));
    return false;
  }
  if (status == engine::TPfHiscores::kDone) {
    // Set before the modal window is popped, so the result is already there when the script goes
    // on after the dialog.
    RunText(qualified ? "gReturnValue='qualified'" : "gReturnValue='success'");
    engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
    if (engine::TModalWindow* modal = GetModalParent(); wm && modal)
      wm->DoPopModal(modal->GetIdString());
    return false;
  }
  return true;
}
