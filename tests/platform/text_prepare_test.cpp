// Texts laid out ahead on the text worker: the same lines and pixels as laid
// out on the spot, and nothing reported from the worker.
#include <gtest/gtest.h>

#include <cstring>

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
    EXPECT_EQ(ahead.lineSkip, here.lineSkip);
    EXPECT_EQ(ahead.fontHeight, here.fontHeight);
    ASSERT_EQ(ahead.lines.size(), here.lines.size());
    EXPECT_GT(here.lines.size(), 0u);
    for (size_t i = 0; i < here.lines.size(); ++i) {
      const TLaidLine& a = ahead.lines[i];
      const TLaidLine& b = here.lines[i];
      EXPECT_EQ(a.width, b.width) << "line " << i;
      EXPECT_EQ(a.margin, b.margin) << "line " << i;
      ASSERT_EQ(a.surface == nullptr, b.surface == nullptr) << "line " << i;
      if (!b.surface) continue;
      ASSERT_EQ(a.surface->w, b.surface->w);
      ASSERT_EQ(a.surface->h, b.surface->h);
      EXPECT_EQ(DifferingRows(a.surface.get(), b.surface.get()), 0) << "line " << i;
    }
    // Handed out once.
    EXPECT_FALSE(TakePreparedText(k, ahead));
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
