// Texts laid out ahead on the text worker: the same lines and pixels as laid
// out on the spot, and nothing reported from the worker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/config.h"
#include "platform/log.h"
#include "platform/render/fonts.h"
#include "platform/render/text_layout.h"
#include "platform/render/text_prepare.h"
#include "platform/render_fixture.h"

using namespace engine;

namespace {
const char* kFont = "fonts/arial.mvec";

struct TextPrepareTest : garvo_test::RenderTest {
  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_TRUE(StartRender());
    // As the game's settings map it: a font that resolves without a report.
    SetConfig("font.arial", kDefaultFontPath);
  }
};

// Rows of differing bytes between two surfaces of the same size.
int DifferingRows(SDL_Surface* a, SDL_Surface* b) {
  int n = 0;
  for (int y = 0; y < a->h; ++y)
    n += std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch, static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                     static_cast<size_t>(a->w) * 4) != 0;
  return n;
}
// The same lines, widths and pixels.
void ExpectSameLines(const TLaidText& a, const TLaidText& b) {
  EXPECT_EQ(a.lineSkip, b.lineSkip);
  EXPECT_EQ(a.fontHeight, b.fontHeight);
  ASSERT_EQ(a.lines.size(), b.lines.size());
  for (size_t i = 0; i < b.lines.size(); ++i) {
    const TLaidLine& x = a.lines[i];
    const TLaidLine& y = b.lines[i];
    EXPECT_EQ(x.width, y.width) << "line " << i;
    EXPECT_EQ(x.margin, y.margin) << "line " << i;
    ASSERT_EQ(x.surface == nullptr, y.surface == nullptr) << "line " << i;
    if (!y.surface) continue;
    ASSERT_EQ(x.surface->w, y.surface->w);
    ASSERT_EQ(x.surface->h, y.surface->h);
    EXPECT_EQ(DifferingRows(x.surface.get(), y.surface.get()), 0) << "line " << i;
  }
}
}  // namespace

TEST_F(TextPrepareTest, PreparedLinesMatchLinesLaidOutOnTheSpot) {
  const TFloatColor white{1, 1, 1, 1};
  const TTextKey keys[] = {
      {"Who sails today?", 0, 0, kFont, 30, {1, 0.93f, 0.6f, 1}},
      {"<outline color=\"4c2605\" size=2\\>Who sails today?", 0, kTextAlignCenter, kFont, 30, white},
      {"a long line that wraps at the box edge more than once", 120, 0, kFont, 18, white},
      {"<font color='00ff0080'>half green</font> and white\n\nafter an empty line", 0, 0, kFont, 20, white},
      {"<font color='ff0000ff'>shown as typed</font>", 0, kTextPlain, kFont, 22, {1, 1, 1, 0.5f}},
  };
  for (const TTextKey& k : keys) PrepareText(k);
  WaitForPreparedTexts();
  for (const TTextKey& k : keys) {
    SCOPED_TRACE(k.text);
    TLaidText ahead, here;
    ASSERT_TRUE(TakePreparedText(k, ahead));
    ASSERT_TRUE(LayOutText(k, here));
    EXPECT_GT(here.lines.size(), 0u);
    ExpectSameLines(ahead, here);
    // Handed out once.
    EXPECT_FALSE(TakePreparedText(k, ahead));
  }
}

// Texts in several fonts laid out at once, by both workers and by this thread
// (opening those fonts as they go), come out as they do one after the other.
TEST_F(TextPrepareTest, TextsInSeveralFontsLaidOutAtOnceMatchOneAfterTheOther) {
  const TFloatColor white{1, 1, 1, 1};
  std::vector<TTextKey> keys;
  for (int round = 0; round < 3; ++round)
    for (int size : {15, 23, 31, 41}) {
      const std::string n = std::to_string(size) + "/" + std::to_string(round);
      keys.push_back({"Plain words " + n, 0, 0, kFont, size, white});
      keys.push_back({"<outline color=\"4c2605\" size=2\\>Outlined words " + n, 0, 0, kFont, size, white});
    }
  for (const TTextKey& k : keys) PrepareText(k);
  std::vector<TLaidText> meanwhile(keys.size());
  for (size_t i = keys.size(); i-- > 0;) ASSERT_TRUE(LayOutText(keys[i], meanwhile[i]));
  WaitForPreparedTexts();
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(keys[i].text);
    TLaidText alone, ahead;
    ASSERT_TRUE(LayOutText(keys[i], alone));
    ASSERT_TRUE(TakePreparedText(keys[i], ahead));
    ExpectSameLines(ahead, alone);
    ExpectSameLines(meanwhile[i], alone);
  }
}

TEST_F(TextPrepareTest, OnlyTheExactTextIsTaken) {
  const TTextKey k{"Create", 120, kTextAlignCenter, kFont, 22, {1, 1, 1, 1}};
  PrepareText(k);
  WaitForPreparedTexts();
  TTextKey other = k;
  other.width = 121;
  TLaidText out;
  EXPECT_FALSE(TakePreparedText(other, out));
  other = k;
  other.color.a = 0.5f;
  EXPECT_FALSE(TakePreparedText(other, out));
  EXPECT_TRUE(TakePreparedText(k, out));
  ASSERT_EQ(out.lines.size(), 1u);
  EXPECT_GT(out.lines[0].width, 0);
}

// A font problem is the main thread's to report, once, when it lays the text out.
TEST_F(TextPrepareTest, TheWorkerGivesUpOnAMissingFontWithoutReporting) {
  engine::ClearRecentLog();
  const TTextKey k{"Hello", 0, 0, "fonts/nosuchface.mvec", 20, {1, 1, 1, 1}};
  PrepareText(k);
  WaitForPreparedTexts();
  TLaidText out;
  EXPECT_FALSE(TakePreparedText(k, out));
  EXPECT_FALSE(engine::RecentLogContains("nosuchface"));

  TTextLayout layout(k.text, 0, 40, 0, k.font, k.size, k.color);
  EXPECT_EQ(layout.GetLineCount(), 1);
  int reports = 0;
  for (const std::string& line : engine::RecentLog()) reports += line.find("font fonts/nosuchface.mvec not found") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

// The worker opens the file the font resolved to when the text was queued: a
// setting changed since then leaves the text to the main thread.
TEST_F(TextPrepareTest, APreparedTextIsNotTakenOnceItsFontResolvesElsewhere) {
  const TTextKey k{"Create", 0, 0, kFont, 22, {1, 1, 1, 1}};
  PrepareText(k);
  WaitForPreparedTexts();
  SetConfig("font.arial", "/no/such/face.ttf");
  TLaidText out;
  EXPECT_FALSE(TakePreparedText(k, out));
  SetConfig("font.arial", kDefaultFontPath);
  PrepareText(k);
  WaitForPreparedTexts();
  EXPECT_TRUE(TakePreparedText(k, out));
}

// The worker reads the system fonts the settings name before any text wants
// them: a file cut short afterwards still lays out from what was read.
TEST_F(TextPrepareTest, TheFontsTheSettingsNameAreReadAhead) {
  garvo_test::TempDir dir;
  std::ifstream in(kDefaultFontPath, std::ios::binary);
  const std::string face((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(face.empty());
  dir.Write("title.ttf", face);
  const std::string file = (dir.path() / "title.ttf").string();
  SetConfig("font.title", file);
  const std::vector<std::string> ahead = FontFilesToReadAhead();
  ASSERT_NE(std::find(ahead.begin(), ahead.end(), "sys:" + file), ahead.end());
  ReadFontFilesAhead(ahead);
  std::filesystem::resize_file(file, 0);

  engine::ClearRecentLog();
  TLaidText out;
  ASSERT_TRUE(LayOutText({"Read ahead", 0, 0, "fonts/title.mvec", 20, {1, 1, 1, 1}}, out));
  ASSERT_EQ(out.lines.size(), 1u);
  EXPECT_NE(out.lines[0].surface, nullptr);
  EXPECT_FALSE(engine::RecentLogContains("cannot open font"));
}

TEST(FontReadAheadTest, SystemFilesTheSettingsNameOnceEachAtMostFourElseTheDefault) {
  garvo_test::TempDir dir;
  for (const char* n : {"a.ttf", "b.ttf", "c.ttf", "d.ttf", "e.ttf"}) dir.Write(n, "not read here");
  const std::string d = dir.str() + "/";
  ClearConfig();
  EXPECT_EQ(FontFilesToReadAhead(), std::vector<std::string>{std::string("sys:") + kDefaultFontPath});

  SetConfig("font.a", d + "a.ttf");
  SetConfig("font.a2", d + "a.ttf");             // the same file again
  SetConfig("font.b", "fonts/b.ttf");            // a content file: the main thread's to read
  SetConfig("font.c", d + "missing.ttf");        // no such file
  SetConfig("fontsize", d + "b.ttf");            // not a font setting
  SetConfig("font.d", d + "b.ttf");
  EXPECT_EQ(FontFilesToReadAhead(), (std::vector<std::string>{"sys:" + d + "a.ttf", "sys:" + d + "b.ttf"}));

  for (const char* n : {"c", "d", "e", "f"}) SetConfig(std::string("font.z") + n, d + n + ".ttf");
  EXPECT_EQ(FontFilesToReadAhead().size(), 4u);
  ClearConfig();
}
