/*
 * Loads string tables and settings from small XML texts and checks what lookups give back. The
 * string table tests build their rows with one helper, load them from memory or from a content
 * file, and read them through GetString, which fills in arguments and nested labels. Failures are
 * observed through the recent log, so a test clears that log just before the call whose message it
 * looks for. The settings tests write settings.xml first, because LoadConfig takes no path or
 * text.
 */
#include <gtest/gtest.h>

#include "platform/config.h"
#include "platform/log.h"
#include "platform/string_table.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {
// Label and text go in without XML escaping, so callers must pass text that is already valid
// inside an element. The closing newline matters to tests that count lines.
std::string Row(const std::string& label, const std::string& text) {
  return "<Row><Cell><Data ss:Type=\"String\">" + label + "</Data></Cell><Cell><Data ss:Type=\"String\">" + text +
         "</Data></Cell></Row>\n";
}
}  // namespace

TEST(StringTable, SubstitutionTable) {
  TStringTable t;
  // Bare rows without a workbook or any other root element around them are accepted.
  ASSERT_TRUE(t.LoadFromText(Row("hello", "Hello, %1%!") + Row("two", "%2% and %1%") + Row("name", "GARVO") +
                                 Row("nested", "I am %name%.") + Row("pct", "100%% sure, 5% off, %zz% x") +
                                 Row("self", "loop %self%") + Row("argref", "%1%"),
                             "inline"));
  struct Case {
    const char* label;
    std::string a1, a2;
    std::string want;
  } cases[] = {
      {"hello", "you", "", "Hello, you!"},
      {"two", "a", "b", "b and a"},
      {"nested", "", "", "I am GARVO."},
      {"pct", "", "", "100% sure, 5% off, %zz% x"},
      // an argument is inserted as it is: never re-scanned for labels or arguments
      {"argref", "%name% %1%", "", "%name% %1%"},
  };
  // GetString fills %1% from a1 and %2% from a2. For the label two, with a and b, the text "%2%
  // and %1%" becomes "b and a".
  for (const auto& c : cases) EXPECT_EQ(t.GetString(c.label, c.a1, c.a2), c.want) << c.label;
  // A label that refers to itself stops at the depth bound instead of recursing for ever.
  std::string self = t.GetString("self");
  // With a start position of 0, rfind can match only at the beginning, so this is a prefix test.
  EXPECT_EQ(self.rfind("loop ", 0), 0u);
  // The innermost reference is left in the result unexpanded once the bound is reached.
  EXPECT_NE(self.find("%self%"), std::string::npos);
}

TEST(StringTable, LabelsReferringToEachOtherManyTimesStayBounded) {
  // Each level multiplies the text: six references nested eight deep would make
  // a hundred megabytes from a row of fifty bytes (and forty references, days of work).
  std::string six;
  for (int i = 0; i < 6; ++i) six += "ha%many%";
  TStringTable t;
  ASSERT_TRUE(t.LoadFromText(Row("many", six) + Row("name", "GARVO") +
                                 Row("deep", "%d1%") + Row("d1", "%d2%!") + Row("d2", "%name%"),
                             "inline"));
  ClearRecentLog();
  const std::string many = t.GetString("many");
  // The limit is 64 * 1024 = 65536 bytes for the whole expanded text.
  EXPECT_LE(many.size(), size_t{64} << 10);
  // Each level starts with ha followed by the next level, so nested text opens with hahaha.
  EXPECT_EQ(many.rfind("hahaha", 0), 0u);
  EXPECT_TRUE(RecentLogContains("label 'many'"));
  ClearRecentLog();
  EXPECT_EQ(t.GetString("deep"), "GARVO!");  // ordinary nesting is not touched
  EXPECT_FALSE(RecentLogContains("substitutes"));
}

// A missing label yields visible placeholder text that names it, and also a log line. Quiet mode
// silences the log line.
TEST(StringTable, MissingLabelTextAndQuietFlag) {
  TStringTable t;
  ClearRecentLog();
  EXPECT_EQ(t.GetString("nope"), " ##### : Missing string for label 'nope'");
  EXPECT_TRUE(RecentLogContains("nope"));
  ClearRecentLog();
  t.SetQuiet(true);
  t.GetString("nope");
  EXPECT_FALSE(RecentLogContains("nope"));
}

TEST(StringTable, WorkbookAndLaterLabelsReplace) {
  TStringTable t;
  std::string book =
      "<?xml version=\"1.0\"?><Workbook xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">"
      "<Worksheet ss:Name=\"s\"><Table>" +
      Row("a", "first") + Row("b", "bee") + "</Table></Worksheet></Workbook>";
  ASSERT_TRUE(t.LoadFromText(book, "book"));
  ASSERT_TRUE(t.LoadFromText(Row("a", "second"), "fragment"));
  // A second load merges into the table: it replaces a and leaves b from the workbook alone.
  EXPECT_EQ(t.GetString("a"), "second");
  EXPECT_EQ(t.GetString("b"), "bee");
  // A copy has its own entries, so changing b in it must not show in the original.
  TStringTable copy = t;
  copy.Set("b", "changed");
  EXPECT_EQ(t.GetString("b"), "bee");

  // Rows at any depth, in document order, however deep the nesting (it once used up the stack).
  std::string deep;
  for (int i = 0; i < 200000; ++i) deep += "<t>";
  deep += Row("c", "deep") + Row("a", "third");
  for (int i = 0; i < 200000; ++i) deep += "</t>";
  ASSERT_TRUE(t.LoadFromText("<w>" + Row("d", "before") + deep + Row("e", "after") + "</w>", "deep"));
  EXPECT_EQ(t.GetString("c"), "deep");
  EXPECT_EQ(t.GetString("a"), "third");
  EXPECT_EQ(t.GetString("d") + t.GetString("e"), "beforeafter");
}

class StringTableFiles : public garvo_test::FileSystemTest {};

// Loading is all or nothing. The row x in bad.xml is well formed, yet it must not reach the table,
// because a later row in the same file is broken.
TEST_F(StringTableFiles, MalformedFileKeepsTableAndNamesLine) {
  content.Write("good.xml", Row("keep", "kept"));
  content.Write("bad.xml", Row("x", "y") + "\n<Row><Cell><Data>broken</Cell></Row>");
  TStringTable t;
  ASSERT_TRUE(t.Load("good.xml"));
  ClearRecentLog();
  EXPECT_FALSE(t.Load("bad.xml"));
  EXPECT_TRUE(RecentLogContains("bad.xml line 3"));
  EXPECT_EQ(t.GetString("keep"), "kept");
  EXPECT_FALSE(t.Has("x"));
  EXPECT_FALSE(t.Load("missing.xml"));
  // The one entry is keep, unchanged after a malformed file and a missing one.
  EXPECT_EQ(t.Size(), 1u);
}

class ConfigFiles : public garvo_test::FileSystemTest {};

TEST_F(ConfigFiles, SettingsLoadAndFlags) {
  content.Write("settings.xml",
                "<settings><setting name=\"a\" value=\"1\"/><setting name=\"b\" value=\"0\"/>"
                "<setting name=\"c\" value=\"yes\"/></settings>");
  ASSERT_TRUE(LoadConfig());
  EXPECT_EQ(GetConfig("a"), "1");
  // An unknown setting reads as an empty string, the same as one set to nothing.
  EXPECT_EQ(GetConfig("missing"), "");
  EXPECT_TRUE(GetSettingFlag("a"));
  EXPECT_FALSE(GetSettingFlag("b"));
  // A non-empty value is not enough to make a flag true: yes reads as false here, as 0 does.
  EXPECT_FALSE(GetSettingFlag("c"));
  SetConfig("a", "2");
  EXPECT_EQ(GetConfig("a"), "2");
}

TEST_F(ConfigFiles, MalformedSettingsReportFileAndLine) {
  // The setting element is opened but not closed, so the closing settings tag does not match it.
  content.Write("settings.xml", "<settings>\n<setting name=\"a\" value=\"1\">\n</settings>");
  ClearRecentLog();
  EXPECT_FALSE(LoadConfig());
  EXPECT_TRUE(RecentLogContains("settings.xml line"));
}
