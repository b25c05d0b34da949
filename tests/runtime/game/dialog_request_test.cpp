// The Lua text of the scene's dialog requests: exact for plain texts, and any
// text (quotes, line breaks, backslashes, control bytes) arrives unchanged as
// a value when the text runs, never as code.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/lua.h"
#include "runtime/game/dialog_request.h"

namespace {

// Requests with known fields are turned into Lua text by the builders for the popup, survey and
// yes/no dialogs. The text is checked in two ways: character by character for plain fields, and by
// running it in a fresh Lua state to see that awkward fields come back byte for byte. The fields
// here need no escaping, so the expected texts can be read as they stand.
tDialogRequest Request(bool pause) {
  tDialogRequest r;
  r.gfx = "quest/items/map";
  r.title = "T";
  r.body = "B";
  r.yeslabel = "Y";
  r.nolabel = "N";
  r.pause = pause;
  return r;
}

// The whole string is compared, so spacing and field order count. Popup and yes/no pass true to
// EnterPause while survey passes nothing; the yes button stores 1 and the no button 2.
TEST(DialogRequestTest, ExactTexts) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {PopupDialogText(Request(false)),
       "DisplayDialog { 'scripts/popup.lua', popupgfx='quest/items/map', body='B', title='T' };"},
      {PopupDialogText(Request(true)),
       "EnterPause(true); DisplayDialog { 'scripts/popup.lua', popupgfx='quest/items/map', body='B', title='T' };"},
      {SurveyDialogText(Request(false)),
       "DisplayDialog { 'scripts/survey.lua', popupgfx='quest/items/map', body='B', title='T' };"},
      {SurveyDialogText(Request(true)),
       "EnterPause(); DisplayDialog { 'scripts/survey.lua', popupgfx='quest/items/map', body='B', title='T' };"},
      {YesNoDialogText(Request(true)),
       "EnterPause(true); DisplayDialog { 'scripts/yesno.lua', body='B', title='T', yeslabel='Y', nolabel='N', "
       "yes=function() game:Set(\"Result_DoYesNo\", 1); StartClose(); end, "
       "no=function() game:Set(\"Result_DoYesNo\", 2); StartClose(); end };"},
      {YesNoDialogText(Request(false)),
       "DisplayDialog { 'scripts/yesno.lua', body='B', title='T', yeslabel='Y', nolabel='N', "
       "yes=function() game:Set(\"Result_DoYesNo\", 1); StartClose(); end, "
       "no=function() game:Set(\"Result_DoYesNo\", 2); StartClose(); end };"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(DialogRequestTest, EscapedTexts) {
  EXPECT_EQ(LuaEscaped("it's"), "it\\'s");
  EXPECT_EQ(LuaEscaped("say \"hi\""), "say \\\"hi\\\"");
  // Three digits matter, because Lua reads up to three after a backslash: a line break followed by
  // "5" written as \105 would turn into the letter i.
  EXPECT_EQ(LuaEscaped("a\nb"), "a\\010b");
  EXPECT_EQ(LuaEscaped("back\\slash"), "back\\\\slash");
  // The explicit length keeps the zero byte, where a plain C string would end at "nul".
  EXPECT_EQ(LuaEscaped(std::string("nul\0x", 5)), "nul\\000x");
  EXPECT_EQ(LuaEscaped("del\x7f"), "del\\127");
  EXPECT_EQ(LuaEscaped("caf\xc3\xa9"), "caf\xc3\xa9") << "UTF-8 passes through";
}

// Runs the text with a DisplayDialog that records its table, and EnterPause /
// ExitPause that count; answers the recorded fields.
std::map<std::string, std::string> RunText(const std::string& text, int* pauses = nullptr) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  // String values are recorded as they are and others by type name, so a callback shows up as
  // "function". Keys go through tostring, which turns the positional script path into "1".
  const char* harness =
      "got = {} pauses = 0 injected = false\n"
      "function DisplayDialog(t) for k, v in pairs(t) do got[tostring(k)] = type(v) == 'string' and v or type(v) end end\n"
      "function EnterPause() pauses = pauses + 1 end\n"
      "function ExitPause() pauses = pauses + 1 end\n";
  EXPECT_EQ(luaL_dostring(L, harness), 0);
  std::map<std::string, std::string> out;
  // Covers both text that does not parse and text that fails while running; the message is
  // returned under "error".
  if (luaL_dostring(L, text.c_str()) != 0) {
    out["error"] = lua_tostring(L, -1);
  } else {
    lua_getglobal(L, "got");
    // A nil key starts the walk. Each round pops the value and leaves the key, which lua_next
    // needs to find the next entry.
    lua_pushnil(L);
    while (lua_next(L, -2)) {
      size_t n = 0;
      // Taken with its length so that zero bytes inside a value survive.
      const char* v = lua_tolstring(L, -1, &n);
      out[lua_tostring(L, -2)] = std::string(v, n);
      lua_pop(L, 1);
    }
    lua_getglobal(L, "injected");
    if (lua_toboolean(L, -1)) out["injected"] = "yes";
    lua_getglobal(L, "pauses");
    if (pauses) *pauses = static_cast<int>(lua_tonumber(L, -1));
  }
  // Closing the state frees its strings, so the results were copied into the map first.
  lua_close(L);
  return out;
}

TEST(DialogRequestTest, TrickyTextsArriveAsTheyWere) {
  tDialogRequest r;
  r.gfx = "quest/items/it's.png";
  r.title = "Captain's \"log\"";
  // Unescaped, the quote after "two" would end the literal and make injected a field of its own,
  // and the final backslash would swallow the closing quote.
  r.body = "Line one\nline two', injected = true, x='\\";
  r.yeslabel = "Aye\r\n";
  // Six bytes: three letters, then zero, 1 and 127. Without the length the label would stop at
  // "Nay".
  r.nolabel = std::string("Nay\0\x01\x7f", 6);
  r.pause = true;

  int pauses = 0;
  auto popup = RunText(PopupDialogText(r), &pauses);
  ASSERT_EQ(popup.count("error"), 0u) << popup["error"];
  EXPECT_EQ(popup["1"], "scripts/popup.lua");
  EXPECT_EQ(popup["popupgfx"], r.gfx);
  EXPECT_EQ(popup["title"], r.title);
  EXPECT_EQ(popup["body"], r.body);
  EXPECT_EQ(popup.count("injected"), 0u) << "a quote in the body ended the literal";
  EXPECT_EQ(pauses, 1) << "the text enters the pause; its runner leaves it";

  auto survey = RunText(SurveyDialogText(r));
  ASSERT_EQ(survey.count("error"), 0u) << survey["error"];
  EXPECT_EQ(survey["1"], "scripts/survey.lua");
  EXPECT_EQ(survey["body"], r.body);

  auto yesno = RunText(YesNoDialogText(r));
  ASSERT_EQ(yesno.count("error"), 0u) << yesno["error"];
  EXPECT_EQ(yesno["1"], "scripts/yesno.lua");
  EXPECT_EQ(yesno["title"], r.title);
  EXPECT_EQ(yesno["body"], r.body);
  EXPECT_EQ(yesno["yeslabel"], r.yeslabel);
  EXPECT_EQ(yesno["nolabel"].size(), r.nolabel.size());
  EXPECT_EQ(yesno["nolabel"], r.nolabel);
  EXPECT_EQ(yesno["yes"], "function");
  EXPECT_EQ(yesno["no"], "function");
}

}  // namespace
