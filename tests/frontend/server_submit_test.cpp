// The score submission window: its set-up text, the submit button that follows
// the edits, anonymous and account submissions, remembered logins, and the end
// of a request (closed with the outcome, or the error shown).
#include <gtest/gtest.h>

#include <string>

#include "frontend/server_submit.h"
#include "platform/prefs_db.h"
#include "platform/window/button.h"
#include "platform/window/text_edit.h"
#include "score_fixture.h"

namespace {

// The submit button, the error text and its button start hidden, so a test that finds them shown
// knows the window did it. SwitchModes only records its argument in gSwitched, where Eval can read
// it.
constexpr const char* kLayout = R"(
function SwitchModes(on) gSwitched = on end
return zuModalWindow{ name = 'submitmodal', SubmitWindow{ name = 'sw', x = 0, y = 0, w = 500, h = 300,
  TextEdit{ name = 'nameedit', x = 10, y = 10, w = 200, h = 30, text = '' },
  TextEdit{ name = 'accountedit', x = 10, y = 50, w = 200, h = 30, text = '' },
  Button{ name = 'submittoserver', x = 10, y = 100, w = 100, h = 30, visible = false },
  Text{ name = 'submitconnect', x = 10, y = 140, w = 300, h = 30, label = '#connecting' },
  Text{ name = 'submiterror', x = 10, y = 180, w = 300, h = 30, label = '#', visible = false },
  Button{ name = 'submiterrorok', x = 10, y = 220, w = 100, h = 30, visible = false },
} }
)";

// A typical test calls Start, gives a player a score, opens the dialog, calls SubmitToServer from
// Lua as the dialog's script would, and polls until the request has ended.
class ServerSubmitTest : public garvo_test::ScoreScreenTest {
 protected:
  void Start() {
    content.Write("ui/submit.lua", kLayout);
    StartWithPlayers({"Anna", "Ben"});
    TServerSubmit::Register();
  }
  // Null when the layout does not open or holds no submit window named "sw".
  TServerSubmit* Open() {
    engine::TWindow* modal = OpenLayout("ui/submit.lua");
    return modal ? engine::WindowCast<TServerSubmit>(modal->FindChildWindow("sw")) : nullptr;
  }
  std::string Setup(bool medals) { return TServerSubmit::GetLuaServerSubmitSetupVars(medals); }
  bool ModalOpen() { return W("submitmodal") != nullptr; }
  // Polls until the dialog closes or gives up.
  void Poll() {
    // Ten frames at most. When neither end is reached the loop just stops, and the caller's own
    // checks on the dialog must tell the difference.
    for (int i = 0; i < 10 && ModalOpen() && !Shown("submiterror"); ++i) ASSERT_TRUE(Frames(1));
  }
  engine::TTextEdit* Edit(const char* name) { return engine::WindowCast<engine::TTextEdit>(W(name)); }
};

TEST_F(ServerSubmitTest, SetupTextForAScoreAndForMedals) {
  Start();
  // With nothing stored and no score, each variable is still set, so the dialog's script finds no
  // leftovers from an earlier opening.
  EXPECT_EQ(Setup(false), "gNameEdit=\"\"; gAccountEdit=''; gPassEdit=''; gRemember=false; "
                          "gMedalsMode=false;gEligibleScore=0");
  ScoreFor(0, 80);
  // Compares from gMedalsMode onwards, leaving out the login part.
  EXPECT_EQ(Setup(false).substr(Setup(false).find("gMedalsMode")), "gMedalsMode=false;gEligibleScore=80");
  const std::string medals = Setup(true);
  // "gMedalsMode=true;" is 17 characters long, so this also proves that nothing follows it.
  EXPECT_EQ(medals.substr(medals.size() - 17), "gMedalsMode=true;");
  EXPECT_EQ(medals.find("gEligibleScore"), std::string::npos);
  EXPECT_EQ(Eval("return GetLuaServerSubmitSetupVars(true)"), medals);
}

TEST_F(ServerSubmitTest, AnyNameStaysInsideItsLiteralAndSetsOnlyTheDialogsVariables) {
  Start();
  // Holds both kinds of quote, a backslash, a closing long bracket, line breaks and a comment
  // mark: a wrongly quoted name would end its literal early or change on the way through Lua.
  const std::string hostile = "O'Brien\\\" ]] \n os.exit(1) -- \r\t\x7f end";
  profile->GetPrefsDB()->SetString("_anonusername", hostile, profile->GetCurrentUser(), true);
  lua_State* L = wm->GetScript()->GetLuaState();
  const std::string text = Setup(false);
  // Loading only compiles the text; it runs at the pcall below, once its environment has been
  // replaced.
  ASSERT_EQ(luaL_loadbuffer(L, text.data(), text.size(), "=setup"), 0) << lua_tostring(L, -1);
  lua_newtable(L);  // an environment of its own shows what the text sets
  // lua_setglobal and lua_setfenv each pop the table, so two references to it are needed on the
  // stack.
  lua_pushvalue(L, -1);
  lua_setglobal(L, "setupEnv");
  lua_setfenv(L, -2);
  // The environment is empty, so os is nil in it: a stray os.exit(1) would fail this call rather
  // than end the test program.
  ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0) << lua_tostring(L, -1);
  // pairs has no fixed order, hence the sort before the names are joined.
  EXPECT_EQ(Eval("local k = {} for name in pairs(setupEnv) do k[#k + 1] = name end table.sort(k) "
                 "return table.concat(k, ',')"),
            "gAccountEdit,gEligibleScore,gMedalsMode,gNameEdit,gPassEdit,gRemember");
  lua_getglobal(L, "setupEnv");
  lua_getfield(L, -1, "gNameEdit");
  size_t n = 0;
  const char* got = lua_tolstring(L, -1, &n);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(std::string(got, n), hostile);
  // Comes after the comparison because the pointer in got is only sure to be valid while its
  // string is on the stack.
  lua_settop(L, 0);
}

TEST_F(ServerSubmitTest, TheSubmitButtonShowsWhileANameOrAccountIsTyped) {
  Start();
  TServerSubmit* sw = Open();
  ASSERT_NE(sw, nullptr);
  auto* submit = engine::WindowCast<engine::TButton>(W("submittoserver"));
  ASSERT_NE(submit, nullptr);
  EXPECT_FALSE(submit->IsShown());
  Edit("nameedit")->OnChar('B');
  EXPECT_TRUE(submit->IsShown());
  Edit("accountedit")->OnChar('x');
  // Key 8 is Backspace and takes back the one letter typed. The name is now empty and the account
  // holds "x", so the button must stay.
  Edit("nameedit")->OnKeyDown(8);
  EXPECT_TRUE(submit->IsShown());  // the account still holds text
  // Set by hand so that hiding the button has a rollover state to undo.
  submit->SetState(engine::TButton::kRollover);
  Edit("accountedit")->OnKeyDown(8);
  EXPECT_FALSE(submit->IsShown());
  EXPECT_EQ(submit->GetState(), engine::TButton::kNormal);  // it heard a mouse-leave
  // The window reports an edit as handled, but leaves the press of the submit button to others.
  EXPECT_TRUE(sw->OnMessage(engine::TMessage(engine::kMsgTextEdited, "nameedit")));
  EXPECT_FALSE(sw->OnMessage(engine::TMessage(engine::kMsgButtonPressed, "submittoserver")));
}

TEST_F(ServerSubmitTest, AnAnonymousSubmissionKeepsTheNameAndClosesWithTheOutcome) {
  Start();
  ScoreFor(0, 80);
  server.qualified = true;
  ASSERT_NE(Open(), nullptr);
  // The arguments are name, account, password, remember and medals. With an empty account the name
  // is sent in its place, and the password and the remember flag are dropped, as the checks below
  // show.
  EXPECT_EQ(Eval("SubmitToServer('Bo', '', 'ignored', true, false) return tostring(gSwitched)"), "true");
  EXPECT_EQ(profile->GetPrefsDB()->GetString("_anonusername", "", profile->GetCurrentUser()), "Bo");
  // The request is already recorded here, before any frame has run: the Lua call itself begins it,
  // and frames only poll.
  ASSERT_EQ(server.requests.size(), 1u);
  EXPECT_EQ(server.requests[0].kind, engine::THiscoreRequest::kSubmitScore);
  EXPECT_EQ(server.requests[0].account, "Bo");
  EXPECT_EQ(server.requests[0].secret, "");
  EXPECT_FALSE(server.requests[0].remember);
  EXPECT_EQ(server.requests[0].score, 80);
  Poll();
  EXPECT_FALSE(ModalOpen());
  // The outcome follows server.qualified; when that is false, a finished request returns
  // "success".
  EXPECT_EQ(Eval("return gReturnValue"), "qualified");
  EXPECT_EQ(Eval("return type(SubmitToServer)"), "nil");  // gone with its window
  // The 16 characters are the whole first assignment, with its semicolon and space.
  EXPECT_EQ(Setup(false).substr(0, 16), "gNameEdit=\"Bo\"; ");
  // Each player has a name of their own.
  profile->SetCurrentUser(1);
  EXPECT_EQ(Setup(false).substr(0, 14), "gNameEdit=\"\"; ");
}

TEST_F(ServerSubmitTest, ARememberedLoginIsOfferedWithoutItsSecretAndSignsInWithTheToken) {
  Start();
  ScoreFor(0, 80);
  // The service hands this out with its answer, so it can be stored only after Poll has seen the
  // request finish.
  server.token = "tok-1";
  ASSERT_NE(Open(), nullptr);
  Eval("SubmitToServer('', 'anna_acct', 'hunter2', true, false)");
  Poll();
  ASSERT_FALSE(ModalOpen());
  EXPECT_EQ(Eval("return gReturnValue"), "success");

  const std::string text = Setup(false);
  EXPECT_NE(text.find("gAccountEdit=\"anna_acct\"; gPassEdit=\"\"; gRemember=true; "), std::string::npos) << text;
  EXPECT_EQ(text.find("hunter2"), std::string::npos);
  EXPECT_EQ(text.find("tok-1"), std::string::npos);

  ScoreFor(0, 95);
  ASSERT_NE(Open(), nullptr);
  // Drops the first submission, so that requests[0] below is the second one.
  server.requests.clear();
  // An empty password for the remembered account makes the stored token the secret, and the last
  // argument picks medals over the score.
  Eval("SubmitToServer('', 'anna_acct', '', true, true)");
  ASSERT_EQ(server.requests.size(), 1u);
  EXPECT_EQ(server.requests[0].kind, engine::THiscoreRequest::kSubmitMedals);
  EXPECT_TRUE(server.requests[0].secretIsToken);
  EXPECT_EQ(server.requests[0].secret, "tok-1");
  // An account submission leaves the anonymous name alone.
  EXPECT_EQ(profile->GetPrefsDB()->GetString("_anonusername", "none", profile->GetCurrentUser()), "none");
}

TEST_F(ServerSubmitTest, AFailedSubmissionShowsTheErrorAndKeepsTheDialogOpen) {
  Start();
  ScoreFor(0, 80);
  // Set before the submission, so the first poll that gets an answer already fails.
  server.status = engine::THiscoreService::kFailed;
  server.error = "<font color='ff0000ff'>busy</font>";
  ASSERT_NE(Open(), nullptr);
  Eval("SubmitToServer('Bo', '', '', false, false)");
  Poll();
  ASSERT_TRUE(ModalOpen());
  EXPECT_TRUE(Shown("submiterror") && Shown("submiterrorok"));
  EXPECT_FALSE(Shown("submitconnect"));
  // The tags arrive as literal characters and the text is marked plain, so a server's answer is
  // not read as markup.
  EXPECT_EQ(Text("submiterror"), server.error);
  EXPECT_TRUE(engine::WindowCast<engine::TText>(W("submiterror"))->GetTextPart().plain);
  // If the window were still polling, this status would close it within the next five frames.
  server.status = engine::THiscoreService::kDone;
  ASSERT_TRUE(Frames(5));
  EXPECT_TRUE(ModalOpen());  // polling ended with the failure
}

TEST_F(ServerSubmitTest, ARequestThatNeverEndsKeepsPolling) {
  Start();
  server.status = engine::THiscoreService::kRunning;
  ASSERT_NE(Open(), nullptr);
  // No score was added beforehand. The later "success" shows that a request was begun all the
  // same, since the service finishes only when it has one.
  Eval("SubmitToServer('Bo', '', '', false, false)");
  ASSERT_TRUE(Frames(10));
  EXPECT_TRUE(ModalOpen());
  EXPECT_FALSE(Shown("submiterror"));
  server.status = engine::THiscoreService::kDone;
  Poll();
  EXPECT_FALSE(ModalOpen());
  EXPECT_EQ(Eval("return gReturnValue"), "success");
}

}  // namespace
