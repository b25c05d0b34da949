/*
 * Checks text from markup to pixels: how tags become coloured runs, how runs are wrapped and
 * aligned, how font names become files, and what ends up on screen. Apart from the markup parser
 * test, the tests start rendering first, because layouts are measured and drawn with real fonts.
 * Glyph shapes aren't compared with stored pictures. The tests count pixels of a colour inside a
 * rectangle, or derive expected sizes from the layout's own measurements, so they don't depend on
 * the exact metrics of the font.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>

#include "platform/config.h"
#include "platform/log.h"
#include "platform/render/fonts.h"
#include "platform/render/renderer.h"
#include "platform/render/text_layout.h"
#include "platform/render/text_lines.h"
#include "platform/render/text_markup.h"
#include "platform/render/text_sprite.h"
#include "platform/render_fixture.h"

using namespace engine;
using garvo_test::Rgba;

namespace {
const TFloatColor kWhite{1, 1, 1, 1};
const char* kFont = "fonts/arial.mvec";

struct TextTest : garvo_test::RenderTest {
  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_TRUE(StartRender());
  }
  // Counts pixels in a rectangle that match a test.
  template <class F>
  int Count(const TIntRect& r, F match) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += match(Pixel(x, y));
    return n;
  }
};

// The three colour tests leave wide gaps between them, so that the blended pixels at letter edges
// count for none. A mid grey of 128, 128, 128, for example, matches neither this one nor the two
// below.
bool Reddish(const Rgba& p) { return p[0] > 150 && p[1] < 80 && p[2] < 80; }
bool Whitish(const Rgba& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
bool Greenish(const Rgba& p) { return p[1] > 150 && p[0] < 80 && p[2] < 80; }
}  // namespace

TEST(TextMarkupTest, RunsFromTags) {
  TFloatColor base{1, 1, 1, 1};
  // Eight digits are red, green, blue, alpha: 00ff0080 is green at 0x80 / 255, about 0.5. The
  // nested tags cut the text into five runs, a to e, each with the colour in force at that point.
  auto runs = ParseTextMarkup("a<font color='00ff0080'>b<font color='ff0000ff'>c</font>d</font>e", base, false);
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[1].text, "b");
  EXPECT_FLOAT_EQ(runs[1].color.g, 1);
  EXPECT_NEAR(runs[1].color.a, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(runs[2].color.r, 1);
  EXPECT_FLOAT_EQ(runs[3].color.g, 1);  // back to the outer colour
  EXPECT_FLOAT_EQ(runs[4].color.b, 1);  // and to the base

  // The outline tag ends in a backslash and '>', has no closing tag, and leaves no run of its own.
  // Its six digits carry no alpha: ff8000 has a green of 0x80 / 255, about 0.5.
  runs = ParseTextMarkup("<outline color=\"ff8000\" size=2\\>Hi", base, false);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "Hi");
  EXPECT_EQ(runs[0].outline, 2);
  EXPECT_FLOAT_EQ(runs[0].outlineColor.r, 1);
  EXPECT_NEAR(runs[0].outlineColor.g, 0.5f, 0.01f);
  // Widths out of range are drawn at the nearest one.
  for (auto [size, drawn] : {std::pair{"-3", 0}, std::pair{"16", kMaxTextOutline}, std::pair{"900", kMaxTextOutline}}) {
    // The width goes in as text, so a negative number reaches the parser as written. -3 comes out
    // as 0.
    runs = ParseTextMarkup(std::string("<outline size=") + size + "\\>Hi", base, false);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].outline, drawn) << size;
  }

  // Unknown tags, a stray '<' and plain text stay as they are.
  runs = ParseTextMarkup("1 < 2 <b>x</b>", base, false);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "1 < 2 <b>x</b>");
  // With the last argument true the markup is off, and the whole string comes back as one run,
  // tags included.
  runs = ParseTextMarkup("<font color='ff0000ff'>x</font>", base, true);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "<font color='ff0000ff'>x</font>");
  runs = ParseTextMarkup("</font></font>x<font color='zz'>y", base, false);  // unbalanced, bad colour
  ASSERT_EQ(runs.size(), 2u);
  // The unreadable colour leaves y with the red of the white base.
  EXPECT_FLOAT_EQ(runs[1].color.r, 1);
}

TEST_F(TextTest, WrapsAtWordsAndLinesBreakAtNewlines) {
  TTextLayout one("one", 400, 100, 0, kFont, 20, kWhite);
  // The box widths below are multiples of this measured word, so the expected line counts hold for
  // whatever font is found. At twice the width two words don't fit, because the space between them
  // needs room too. At three times the width two fit, but three words with two spaces don't.
  int wordWidth = one.GetBounds().Width();
  ASSERT_GT(wordWidth, 10);
  struct Case {
    const char* text;
    int width;
    int lines;
  } cases[] = {
      {"one two three", 400, 1},
      {"one one one", wordWidth * 2, 3},  // two words need their space too
      {"one one one", wordWidth * 3, 2},
      {"one two three", 1, 3},              // a word wider than the box still gets a line of its own
      {"one\ntwo\n\nthree", 400, 4},
      {"", 400, 0},
  };
  // The blank line between two newlines counts, which makes four lines of the text with newlines,
  // while an empty text has no line at all.
  for (const Case& c : cases) {
    TTextLayout t(c.text, c.width, 100, 0, kFont, 20, kWhite);
    EXPECT_EQ(t.GetLineCount(), c.lines) << c.text << " in " << c.width;
  }
  TTextLayout two("one\ntwo", 400, 100, 0, kFont, 20, kWhite);
  EXPECT_EQ(two.GetBounds().Height(), 2 * two.GetLineHeight());
  two.SetLinePadding(10);  // between lines, not after the last
  EXPECT_EQ(two.GetBounds().Height(), 2 * two.GetLineHeight() - 10);
}

TEST_F(TextTest, AlignmentPlacesTheBounds) {
  struct Case {
    int flags;
    bool hCentre, right, vCentre, bottom;
  } cases[] = {{0, false, false, false, false},
               {kTextAlignCenter | kTextVAlignCenter, true, false, true, false},
               {kTextAlignRight | kTextVAlignBottom, false, true, false, true}};
  for (const Case& c : cases) {
    TTextLayout t("Hello", 300, 200, c.flags, kFont, 20, kWhite);
    TIntRect b = t.GetBounds();
    ASSERT_FALSE(b.IsEmpty());
    // Left plus right is twice the centre, so a centred text in a box 300 wide gives 300. The
    // tolerance of 2 allows for odd widths that can't be split evenly.
    if (c.hCentre) EXPECT_NEAR(b.left + b.right, 300, 2);
    else if (c.right) EXPECT_EQ(b.right, 300);
    else EXPECT_EQ(b.left, 0);
    if (c.vCentre) EXPECT_NEAR(b.top + b.bottom, 200, 2);
    else if (c.bottom) EXPECT_EQ(b.bottom, 200);
    else EXPECT_EQ(b.top, 0);
    // The argument scales the bounds, and rounding may cost a pixel.
    TIntRect half = t.GetBounds(0.5f);
    EXPECT_NEAR(half.Width(), b.Width() / 2, 1);
  }
}

TEST_F(TextTest, OutlineMarkupDrawsTheOutlineColour) {
  TTextLayout outlined("<outline color=\"ff0000\" size=2\\>HHHH", 400, 60, 0, kFont, 32, kWhite);
  TTextLayout plain("<outline color=\"ff0000\" size=2\\>HHHH", 800, 60, kTextPlain, kFont, 32, kWhite);
  // Both go into one frame, far enough apart that the two rectangles counted below don't overlap.
  DrawFrame([&] {
    outlined.Draw(10, 10);
    plain.Draw(10, 100);
  });
  TIntRect top{0, 0, 200, 70}, below{0, 90, 800, 160};
  EXPECT_GT(Count(top, Reddish), 30);
  EXPECT_GT(Count(top, Whitish), 30);
  // As plain text the tag is shown, not obeyed: white letters only, and wider.
  EXPECT_EQ(Count(below, Reddish), 0);
  // The shown tag adds far more letters than the four H, hence the wide margin.
  EXPECT_GT(plain.GetBounds().Width(), 3 * outlined.GetBounds().Width());
}

// An outline is the text's coverage grown by its width: it must cover what
// the font's own stroked outline covers, in the outline's colour around the fill.
TEST_F(TextTest, OutlinesCoverWhatTheFontsStrokedOutlineCovers) {
  for (int size : {1, 2, 3}) {
    SCOPED_TRACE(size);
    // The key goes straight to LayOutText, so the laid surfaces can be read as they are, without
    // drawing a frame.
    TTextKey key;
    key.text = "<outline color=\"ff0000\" size=" + std::to_string(size) + "\\>Hg Wa";
    key.font = kFont;
    key.size = 32;
    key.color = kWhite;
    TLaidText laid;
    LayOutText(key, laid);
    ASSERT_EQ(laid.lines.size(), 1u);
    const SDL_Surface* ours = laid.lines[0].surface.get();
    ASSERT_NE(ours, nullptr);
    // The surface is larger than the fill by the outline's width on each side, and the margin
    // tells by how much.
    EXPECT_EQ(laid.lines[0].margin, size);

    // The font's stroke, under the fill, as SDL_ttf draws it.
    TTF_Font* font = GetFont(kFont, 32);
    ASSERT_NE(font, nullptr);
    // The fill has to be rendered before the outline is set. The width is a setting of the font
    // object and stays until changed, so it goes back to 0 after the stroke, or later text from
    // this object would be stroked too.
    SDL_Surface* fill = TTF_RenderUTF8_Blended(font, "Hg Wa", SDL_Color{255, 255, 255, 255});
    TTF_SetFontOutline(font, size);
    SDL_Surface* stroke = TTF_RenderUTF8_Blended(font, "Hg Wa", SDL_Color{255, 0, 0, 255});
    TTF_SetFontOutline(font, 0);
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(stroke, nullptr);
    // Equal sizes are needed to compare the two surfaces pixel by pixel.
    ASSERT_EQ(ours->w, stroke->w);
    ASSERT_EQ(ours->h, stroke->h);
    // Points outside a surface read as transparent, since the fill is smaller than the stroke and
    // is looked up with an offset. The pitch is in bytes here, so the row is found on a byte
    // pointer before the cast to 32-bit pixels.
    auto at = [](const SDL_Surface* s, int x, int y) {
      if (x < 0 || y < 0 || x >= s->w || y >= s->h) return uint32_t{0};
      return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
    };
    int covered = 0, apart = 0, notRed = 0;
    for (int y = 0; y < ours->h; ++y)
      for (int x = 0; x < ours->w; ++x) {
        // The stroke surface starts size pixels left of and above the fill. With size 2, our pixel
        // (2, 2) lies over the fill's (0, 0). The stronger of the two alphas is what should be
        // covered.
        const int want = std::max(at(stroke, x, y) >> 24, at(fill, x - size, y - size) >> 24);
        const uint32_t got = at(ours, x, y);
        covered += want > 128;
        // Only clear differences count, as two ways of growing an outline may smooth its edge
        // differently.
        apart += std::abs(static_cast<int>(got >> 24) - want) > 96;
        // Outline only: solid in the stroke, nothing of the fill.
        if ((at(stroke, x, y) >> 24) > 200 && (at(fill, x - size, y - size) >> 24) == 0)
          notRed += !((got >> 24) > 150 && ((got >> 16) & 0xff) > 4 * ((got >> 8) & 0xff) && ((got >> 16) & 0xff) > 4 * (got & 0xff));
      }
    // Makes sure there is ink to compare, as two empty surfaces would agree too. It also keeps the
    // limits below above zero: 301 covered pixels allow fewer than 6 that differ, about 2 percent.
    ASSERT_GT(covered, 300);
    EXPECT_LT(apart, covered / 50) << "pixels covered differently, of " << covered;
    EXPECT_LT(notRed, covered / 50) << "outline pixels not in the outline colour";
    SDL_FreeSurface(fill);
    SDL_FreeSurface(stroke);
  }
}

TEST_F(TextTest, FontColourMarkupColoursItsText) {
  TTextLayout t("<font color='00ff00ff'>MMM</font>MMM", 400, 60, 0, kFont, 32, kWhite);
  DrawFrame([&] { t.Draw(0, 0); });
  TIntRect b = t.GetBounds();
  // Both halves are the same three letters, so the colour changes at the middle of the bounds. The
  // counts on the right start 4 pixels further on, to stay clear of the edge between them.
  int mid = (b.left + b.right) / 2;
  EXPECT_GT(Count({b.left, b.top, mid, b.bottom}, Greenish), 30);
  EXPECT_EQ(Count({mid + 4, b.top, b.right, b.bottom}, Greenish), 0);
  EXPECT_GT(Count({mid + 4, b.top, b.right, b.bottom}, Whitish), 30);
}

TEST_F(TextTest, DrawTextInRectClipsAndScrolls) {
  TTextLayout t("AAAA\nBBBB\nCCCC\nDDDD", 200, 400, 0, kFont, 20, kWhite);
  int lh = t.GetLineHeight();
  // Exactly two of the four lines fit.
  TIntRect rect{100, 100, 300, 100 + 2 * lh};
  DrawFrame([&] { DrawTextInRect(t, rect); });
  EXPECT_GT(Count({100, 100, 300, 100 + 2 * lh}, Whitish), 20);
  EXPECT_EQ(Count({100, 100 + 2 * lh, 300, 100 + 4 * lh}, Whitish), 0);  // lines three and four clipped
  t.SetScrollLine(2);
  DrawFrame([&] { DrawTextInRect(t, rect); });
  EXPECT_GT(Count({100, 100, 300, 100 + 2 * lh}, Whitish), 20);  // now "CCCC" and "DDDD"
  EXPECT_EQ(Count({100, 0, 300, 100}, Whitish), 0);             // "AAAA" scrolled out above the rect
  // Scrolling changes what is shown, not how many lines the text has.
  EXPECT_EQ(t.GetLineCount(), 4);
}

TEST_F(TextTest, MissingFontLogsOnceAndFallsBack) {
  ClearRecentLog();
  TTextLayout a("Hi", 200, 50, 0, "fonts/nosuch.mvec", 20, kWhite);
  // Another size of the same missing font, so that one message per size would show up as two
  // lines.
  TTextLayout b("Hi", 200, 50, 0, "fonts/nosuch.mvec", 24, kWhite);
  DrawFrame([&] {
    a.Draw(0, 0);
    b.Draw(0, 50);
  });
  int lines = 0;
  // Each matching log line adds 1, and the log was cleared first, so messages from earlier don't
  // count.
  for (const auto& l : RecentLog()) lines += l.find("font fonts/nosuch.mvec not found") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(a.GetLineCount(), 1);
  EXPECT_GT(Count({0, 0, 60, 40}, Whitish), 5);  // drawn with the default font
}

TEST_F(TextTest, MvecNamesMapThroughSettingsThenContentThenDefault) {
  // An empty file: it exists under its name but can't be opened as a font, which the last part of
  // this test needs.
  content.Write("fonts/custom.ttf", "");
  std::filesystem::copy_file(kDefaultFontPath, content.path() / "fonts/own.ttf");
  SetConfig("font.system", kDefaultFontPath);
  SetConfig("font.mapped", "fonts/own.ttf");
  // The name between the folder and .mvec picks the setting, here font.system. A path outside the
  // content comes back with sys: in front, one inside it without.
  EXPECT_EQ(ResolveFontFile("fonts/system.mvec"), std::string("sys:") + kDefaultFontPath);
  EXPECT_EQ(ResolveFontFile("fonts/mapped.mvec"), "fonts/own.ttf");
  // No setting names this one, so the .ttf beside it in the content is taken. With neither, the
  // default font is the result, as for unknown below.
  EXPECT_EQ(ResolveFontFile("fonts/own.mvec"), "fonts/own.ttf");
  EXPECT_EQ(ResolveFontFile("fonts/unknown.mvec"), std::string("sys:") + kDefaultFontPath);
  TTextLayout fromContent("Hi", 200, 50, 0, "fonts/mapped.mvec", 20, kWhite);
  EXPECT_FALSE(fromContent.GetBounds().IsEmpty());
  // A damaged font file: one line, no text, no crash.
  ClearRecentLog();
  TTextLayout broken("Hi", 200, 50, 0, "fonts/custom.mvec", 20, kWhite);
  DrawFrame([&] { broken.Draw(0, 0); });
  // A damaged file differs from a missing one: the name was resolved, so the default font doesn't
  // step in, and the layout stays empty.
  EXPECT_EQ(broken.GetLineCount(), 0);
  EXPECT_TRUE(RecentLogContains("cannot open font fonts/custom.ttf"));
}

// A font file outside the content that is cut short after it was opened (a
// package update gone wrong): the glyphs still come from what was read.
TEST_F(TextTest, ASystemFontCutShortWhileOpenStillDraws) {
  const std::filesystem::path cut = content.path() / "cut.ttf";
  std::filesystem::copy_file(kDefaultFontPath, cut);
  SetConfig("font.cut", cut.string());
  // This layout makes the font open and be read while the file is still whole.
  TTextLayout first("Hi", 200, 50, 0, "fonts/cut.mvec", 20, kWhite);
  ASSERT_FALSE(first.GetBounds().IsEmpty());
  std::filesystem::resize_file(cut, 64);
  // Same font and size, but letters that the first text didn't use, so glyphs rendered earlier
  // can't stand in for them.
  TTextLayout later("Wxyz&@%", 200, 50, 0, "fonts/cut.mvec", 20, kWhite);
  DrawFrame([&] { later.Draw(0, 0); });
  EXPECT_EQ(later.GetLineCount(), 1);
  EXPECT_GT(Count({0, 0, 200, 50}, Whitish), 5);
}

TEST_F(TextTest, TextSpriteIsPlacedByItsOriginAndReportsItsBounds) {
  auto s = TTextSprite::Create(200, 40, kTextAlignCenter | kTextVAlignCenter, "", 20, kWhite, 1);
  s->SetText("Hello");
  // The origin starts at the middle of the box: 200 / 2 = 100.
  EXPECT_EQ(s->GetOrigin().x, 100);
  s->GetDrawParams().SetPosition(400, 300);
  TIntRect b = s->GetTextBounds(s->GetDrawParams());
  // The position is the centre of the text, so the sums are 2 * 400 and 2 * 300, give or take the
  // rounding.
  EXPECT_NEAR(b.left + b.right, 800, 2);
  EXPECT_NEAR(b.top + b.bottom, 600, 2);
  DrawFrame([&] { s->Draw(TDrawParams{}); });
  EXPECT_GT(Count(b, Whitish), 20);
  EXPECT_EQ(Count({b.right + 1, b.top, b.right + 40, b.bottom}, Whitish), 0);
  s->SetOrigin({0, 0});  // now the box's top-left sits at the position
  TIntRect moved = s->GetTextBounds(s->GetDrawParams());
  // Moving the origin from x = 100 to 0 shifts the box, and the text in it, 100 pixels to the
  // right.
  EXPECT_EQ(moved.left - b.left, 100);
}

TEST_F(TextTest, RotationTurnsTheTextAboutItsCentre) {
  TTextLayout t("WWWWWWWW", 300, 40, 0, kFont, 24, kWhite);
  TIntRect b = t.GetBounds();
  int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
  // The centre is given in the layout's own coordinates. On screen it lies at the draw position
  // plus this point, which is what sx and sy hold below.
  t.SetRotation(90, cx, cy);
  DrawFrame([&] { t.Draw(200, 200); });
  // A wide word turned upright: ink above and below its centre, none left and right of it.
  int sx = 200 + cx, sy = 200 + cy;
  EXPECT_GT(Count({sx - 12, sy - b.Width() / 2, sx + 12, sy - 10}, Whitish), 20);
  EXPECT_GT(Count({sx - 12, sy + 10, sx + 12, sy + b.Width() / 2}, Whitish), 20);
  // This is where the left end of the unturned word would be, so ink here means that the rotation
  // was not applied.
  EXPECT_EQ(Count({sx - b.Width() / 2, sy - 3, sx - 20, sy + 3}, Whitish), 0);
  EXPECT_EQ(t.GetBounds(), b);  // bounds are those of the unturned text
}
