// Texts by label from the scene's table, and the three grab functions.
#include "runtime/scene_fixture.h"

namespace {

using garvo_test::SceneTest;

// Label and text go into the XML unescaped, so the texts used here must stay clear of '<' and '&'.
std::string Row(const std::string& label, const std::string& text) {
  return "<Row><Cell><Data>" + label + "</Data></Cell><Cell><Data>" + text + "</Data></Cell></Row>";
}

class TextLookupTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    content.Write("quest/strings_talk.xml",
                  Row("greet", "Polly: Hello") + Row("lead", ":starts with a colon") + Row("two", "Line\\none: a\\nb") +
                      Row("hashes", "#####") + Row("hashword", "#tag: x") + Row("empty", "") +
                      Row("fmt", "%1%-%2%-%3%-%4%-%5%") + Row("plain", "no args %1%"));
    // The script's grab() puts the number of results in front, so that no result ("0|") and one
    // empty result ("1|[]") can be told apart.
    WriteScene("talk", "scene_spec = {}\n"
                       "function grab(f, ...) local r = { scene[f](scene, ...) } local o = { #r .. '|' }\n"
                       "  for i = 1, #r do o[#o + 1] = '[' .. r[i] .. ']' end return table.concat(o) end\n");
    ASSERT_TRUE(Load("talk"));
  }
};

// A speech line is split at its colon and the space after it is kept, but a colon in first place
// does not split: 'lead' gives an empty speaker and the whole text. grabspeechline turns "#####"
// into two empty strings, where grabstring gives no result at all. For grabformattedstring,
// missing or boolean arguments read as empty text, and a sixth argument makes it return nothing.
TEST_F(TextLookupTest, GrabFunctions) {
  struct Case {
    const char* call;
    const char* expected;  // number of results, then each in brackets
  } cases[] = {
      {"'grabspeechline', 'greet'", "2|[Polly][ Hello]"},
      {"'grabspeechline', 'lead'", "2|[][:starts with a colon]"},
      {"'grabspeechline', 'two'", "2|[Line\none][ a\nb]"},
      {"'grabspeechline', 'hashes'", "2|[][]"},
      {"'grabspeechline', 'hashword'", "2|[#tag][ x]"},
      {"'grabspeechline', {}", "0|"},
      {"'grabstring', 'greet'", "1|[Polly: Hello]"},
      {"'grabstring', 'hashes'", "0|"},
      {"'grabstring', 'hashword'", "0|"},
      {"'grabstring', 'empty'", "0|"},
      {"'grabstring', 'nosuch'", "1|[ ##### : Missing string for label 'nosuch']"},
      {"'grabstring', nil", "0|"},
      {"'grabformattedstring', 'fmt', { 1, 'b', 3.5, 'd', 'e' }", "1|[1-b-3.5-d-e]"},
      {"'grabformattedstring', 'fmt', { 1, 2, 3, 4, 5, 6 }", "0|"},
      {"'grabformattedstring', 'fmt', { true, 'x' }", "1|[-x---]"},
      {"'grabformattedstring', 'plain', {}", "1|[no args ]"},
      {"'grabformattedstring', 'two', {}", "1|[Line\none: a\nb]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_EQ(Eval(std::string("return grab(") + c.call + ")"), c.expected);
  }
}

TEST_F(TextLookupTest, LookupsExpandLineBreaksAndFallBackToTheKey) {
  // A doubled backslash is no escape: the first one stays and the second still joins the 'n' into
  // a line break. The lone backslash at the end is kept.
  EXPECT_EQ(ExpandNewlines("a\\nb\\\\nc\\"), "a\nb\\\nc\\");
  EXPECT_EQ(scene->LookupString("two"), "Line\none: a\nb");
  // An empty text counts as missing here, so the key itself comes back.
  EXPECT_EQ(scene->LookupStringOrKey("empty"), "empty");
  EXPECT_EQ(scene->LookupStringOrKey("greet"), "Polly: Hello");
}

}  // namespace
