// The scrolling credits: line formatting, the three aligned texts, the scroll
// clock with its intro pause, and the seamless wrap of the doubled layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "framework/game_window_fixture.h"
#include "frontend/credits.h"
#include "platform/platform.h"
#include "platform/render/text_layout.h"
#include "platform/window/window_manager.h"

namespace {

using engine::TFloatColor;

// Every credits line ends in a newline, so counting newlines counts lines, empty ones included.
int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

class CreditsTest : public garvo_test::GameWindowTest {
 protected:
  // Writes a layout with one credits window, starts the game and opens the layout. The keys are
  // pasted into the Lua table as they are. The credits file has to be written before the call.
  // Null means that the layout did not open or has no such window. As the game is started here
  // too, a test that needs a second layout opens it with OpenLayout.
  TCredits* Open(const std::string& keys, const std::string& file = "credits.txt") {
    content.Write("ui/credits.lua", "return zuModalWindow{ name='c', TCredits{ name='cr', x=0, y=0, w=600, h=600, file='" +
                                        file + "', " + keys + " } }");
    EXPECT_TRUE(StartGame());
    engine::TWindow* modal = OpenLayout("ui/credits.lua");
    return modal ? engine::WindowCast<TCredits>(modal->FindChildWindow("cr")) : nullptr;
  }
};

// Spaces and tabs go from both ends, brackets turn into font tags wherever they stand in the line,
// and one newline is added. A blank line stays as a line of its own, which keeps the vertical
// spacing.
TEST(CreditsFormat, LinesAreTrimmedAndHeaderMarksBecomeColourTags) {
  struct Case {
    const char* line;
    const char* want;
  } cases[] = {
      {"[Hero]", "<font color='ffffffff'>Hero</font>\n"},
      {" \t word \t\t ", "word\n"},
      {" \t  ", "\n"},
      {"", "\n"},
      {"a [b] c", "a <font color='ffffffff'>b</font> c\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(TCredits::FormatLine(c.line, "ffffffff"), c.want) << c.line;
}

TEST(CreditsFormat, HeaderColourTruncatesEachComponentAndStaysOneBytePerComponent) {
  // 0.5 * 255 = 127.5 is cut to 127, which is 7f; rounding would give 80.
  EXPECT_EQ(TCredits::HeaderColorText(TFloatColor{1.0f, 0.5f, 0.0f, 1.0f}), "ff7f00ff");
  EXPECT_EQ(TCredits::HeaderColorText(TFloatColor{1, 1, 1, 1}), "ffffffff");
  // Out-of-range components are held to 0 and 1 first, so 2.0 gives ff and -1.0 gives 00. A
  // component of more than two digits would shift the rest of the tag.
  EXPECT_EQ(TCredits::HeaderColorText(TFloatColor{2.0f, -1.0f, 0.2f, 0.0f}), "ff003300");
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(TCredits::HeaderColorText(TFloatColor{inf, -inf, nan, 1.0f}), "ff0000ff");
}

TEST_F(CreditsTest, EveryFileLineAddsOneLineToEachOfTheThreeTexts) {
  // A bar splits a line into left and right, while a line without one goes to the wide text. The
  // texts not used by a line get an empty line instead, so the three stay level with each other.
  content.Write("credits.txt", "[Hero]|Bob\n\t  Thanks  \t\nleft only|\n");
  TCredits* c = Open("fontsize=16, columnwidth=200, columngap=10, headercolor={1,0.5,0,1}");
  ASSERT_NE(c, nullptr);
  // One screenful of empty lines follows the credits: 600 / 16 = 37.5, cut to 37. One more empty
  // line stands in front.
  const std::string trailing(37, '\n');  // 600 / 16
  EXPECT_EQ(c->GetLeftText(), "\n<font color='ff7f00ff'>Hero</font>\n\nleft only\n" + trailing);
  EXPECT_EQ(c->GetRightText(), "\nBob\n\n\n" + trailing);
  EXPECT_EQ(c->GetWideText(), "\n\nThanks\n\n" + trailing);
  EXPECT_EQ(Lines(c->GetLeftText()), 1 + 3 + 37);
  EXPECT_EQ(c->GetHeaderColor(), "ff7f00ff");
}

TEST_F(CreditsTest, AFileThatCannotBeOpenedGivesOnlyEmptyLinesAndStillRuns) {
  TCredits* c = Open("fontsize=20, time=1000", "missing.txt");
  ASSERT_NE(c, nullptr);
  // The leading line plus 600 / 20 = 30 trailing ones.
  EXPECT_EQ(c->GetLeftText(), std::string(1 + 30, '\n'));
  EXPECT_EQ(c->GetWideText(), c->GetLeftText());
  EXPECT_TRUE(Frames(3));
}

TEST_F(CreditsTest, LongLinesArriveInPiecesWithoutLosingCharacters) {
  const std::string longLine(TCredits::kLineBuffer + 10, 'x');
  content.Write("credits.txt", longLine + "\n");
  TCredits* c = Open("fontsize=600, columnwidth=100");
  ASSERT_NE(c, nullptr);
  std::string wide = c->GetWideText();
  // The overlong line is read in two pieces and each piece becomes a line. With the leading line
  // and 600 / 600 = 1 trailing line that makes 4.
  EXPECT_EQ(Lines(wide), 1 + 2 + 1);
  EXPECT_EQ(static_cast<size_t>(std::count(wide.begin(), wide.end(), 'x')), longLine.size());
}

TEST_F(CreditsTest, TheClockStartsAtTheFirstDrawAndWaitsOutTheIntroPause) {
  content.Write("credits.txt", "one\ntwo\nthree\n");
  TCredits* c = Open("fontsize=16, time=60000, intropause=3000, columnwidth=200");
  ASSERT_NE(c, nullptr);
  // 0 stands for a clock that has not started.
  EXPECT_EQ(c->GetStartTime(), 0u);  // built, never drawn
  const int loop = c->GetLoopHeight();
  ASSERT_GT(loop, 0);
  const uint32_t t0 = 5000;
  // The first call stores its time as the start, so the calls below have to come in this order.
  EXPECT_EQ(c->ScrollOffset(t0), 0.0f);
  EXPECT_EQ(c->GetStartTime(), t0);
  EXPECT_EQ(c->ScrollOffset(t0 + 2999), 0.0f);
  EXPECT_EQ(c->ScrollOffset(t0 + 3000), 0.0f);
  // With the pause taken off, 30000 of 60000 ms have run, which is half the loop height.
  EXPECT_FLOAT_EQ(c->ScrollOffset(t0 + 3000 + 30000), loop / 2.0f);
  // One whole period later the picture starts over.
  EXPECT_EQ(c->ScrollOffset(t0 + 3000 + 60000), 0.0f);
  // The pause belongs to the first round alone: 15000 ms into the second round the text is already
  // a quarter of the way.
  EXPECT_FLOAT_EQ(c->ScrollOffset(t0 + 3000 + 60000 + 15000), loop / 4.0f);
}

TEST_F(CreditsTest, TheFirstDrawTakesTheEngineTime) {
  content.Write("credits.txt", "one\n");
  TCredits* c = Open("fontsize=16, time=60000, columnwidth=200");
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(Frames(2));
  EXPECT_NE(c->GetStartTime(), 0u);
  EXPECT_LE(c->GetStartTime(), static_cast<uint32_t>(engine::TPlatform::GetInstance()->GetTimer()));
}

TEST_F(CreditsTest, ZeroPeriodOrFontSizeNeverDividesByZero) {
  content.Write("credits.txt", "one|two\n");
  content.Write("ui/zero.lua", "return zuModalWindow{ name='z', TCredits{ name='cz', w=600, h=600, file='credits.txt', "
                               "fontsize=0, time=1000 } }");
  TCredits* zeroPeriod = Open("fontsize=16, time=0, columnwidth=200");
  ASSERT_NE(zeroPeriod, nullptr);
  // The first call starts the clock and would answer 0 anyway; the second, long after, shows that
  // a zero period keeps the text still.
  EXPECT_EQ(zeroPeriod->ScrollOffset(100), 0.0f);
  EXPECT_EQ(zeroPeriod->ScrollOffset(100000), 0.0f);
  ASSERT_TRUE(Frames(2));
  engine::TWindow* zero = OpenLayout("ui/zero.lua");
  ASSERT_NE(zero, nullptr);
  auto* c = engine::WindowCast<TCredits>(zero->FindChildWindow("cz"));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Lines(c->GetLeftText()), 2);  // no trailing lines without a font size
  EXPECT_TRUE(Frames(3));
}

// Numbers past any screen stay within a window's reach: every rectangle built
// from them is exact, and the credits draw and scroll as any others.
TEST_F(CreditsTest, ColumnsAndFontSizesPastAnyScreenStayWithinAWindowsReach) {
  content.Write("credits.txt", "one|two\nwide\n");
  // 2147483647 is the largest int, so adding the column width and the gap unchecked would
  // overflow. 1e308 fits a double but neither a float nor an int.
  TCredits* c = Open("fontsize=1e308, time=1000, columnwidth=2147483647, columngap=2147483647");
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->GetLeftLayout(), nullptr);
  EXPECT_GT(c->GetLeftLayout()->GetWidth(), 0);
  EXPECT_LE(c->GetLeftLayout()->GetWidth(), engine::kMaxWindowCoordinate);
  EXPECT_TRUE(Frames(3));
}

TEST_F(CreditsTest, TheDoubledTextWrapsWithoutAJump) {
  content.Write("credits.txt", "[A]|B\nCCCC\nD|E\n\nF\n");
  TCredits* c = Open("fontsize=16, time=10000, columnwidth=300");
  ASSERT_NE(c, nullptr);
  // With the window hidden, the pixels read below come from the drawing in frameAt and not from
  // the window's own scrolling.
  c->ClearFlags(engine::TWindow::kFlagShown);  // drawn here by hand only
  engine::TTextLayout* layout = c->GetLeftLayout();
  ASSERT_NE(layout, nullptr);
  const int loop = c->GetLoopHeight();
  const int lineHeight = layout->GetLineHeight();
  ASSERT_GT(lineHeight, 0);
  // The loop height is exactly one copy of the lines.
  EXPECT_EQ(loop, Lines(c->GetLeftText()) * lineHeight);
  const engine::TIntRect rect{0, 0, 300, 600};
  // Draws the text scrolled by the given number of lines and samples every second row and third
  // column of the top left 300 by 200 pixels. Sampling keeps the comparison small while still
  // catching a shift of the text.
  auto frameAt = [&](float lines) {
    std::vector<garvo_test::Rgba> px;
    DrawWith([&] {
      layout->SetScrollLine(lines);
      engine::DrawTextInRect(*layout, rect);
    });
    for (int y = 0; y < 200; y += 2)
      for (int x = 0; x < 300; x += 3) px.push_back(Pixel(x, y));
    return px;
  };
  const auto start = frameAt(0);
  // loop / lineHeight is the number of lines in one copy. Scrolled that far, the second copy
  // stands where the first one began, so the picture has to be the same.
  const auto wrapped = frameAt(static_cast<float>(loop) / lineHeight);
  int lit = 0;
  // Two blank frames would also be equal, so some pixels have to be lit for the comparison to mean
  // anything.
  for (const auto& p : start) lit += p[0] > 64;
  ASSERT_GT(lit, 0) << "nothing drawn";
  EXPECT_EQ(start, wrapped);
}

}  // namespace
