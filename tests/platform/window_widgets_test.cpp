// Text and image windows as layouts build them.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/log.h"
#include "platform/platform.h"
#include "platform/render/text_layout.h"
#include "platform/string_table.h"
#include "platform/window/button.h"
#include "platform/window/image_window.h"
#include "platform/window/text.h"
#include "platform/window/window_manager.h"
#include "support/engine_fixture.h"

namespace {

using engine::TWindowManager;

// Each test writes its layout as a script into the content and opens it as a modal, so the widgets
// are built from layout text and not by direct calls.
class WindowWidgetsTest : public garvo_test::EngineTest {
 protected:
  void SetUp() override {
    content.Write("scripts/mainloop.lua", "");
    ASSERT_TRUE(Start());
    wm = TWindowManager::GetInstance();
  }
  // Every call overwrites the same layout file, so a test that needs two layouts must be done with
  // the first text before it opens the second. Callers check the result for null.
  engine::TModalWindow* Open(const std::string& text) {
    content.Write("layouts/t.lua", text);
    return wm->OpenModal("layouts/t.lua");
  }
  // A one-colour BMP in the content.
  void WriteBmp(const std::string& name, uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 24, 12, 32, SDL_PIXELFORMAT_ARGB8888);
    // A fatal assertion returns from this helper only, and the calling test goes on. gtest also
    // requires the helper to return void for this.
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, argb);
    // SDL does not create folders when it saves, so the folder has to exist before the file is
    // written.
    std::filesystem::create_directories((content.path() / name).parent_path());
    ASSERT_EQ(SDL_SaveBMP(s, (content.str() + "/" + name).c_str()), 0);
    SDL_FreeSurface(s);
  }
  // The colour the window draws at (2, 2) on a cleared target, as 0xRRGGBB.
  uint32_t DrawnColour(engine::TWindow* w) {
    SDL_Renderer* r = engine::TPlatform::GetInstance()->GetSDLRenderer();
    // Clearing to black first means that a window which draws nothing reads as 0 and not as the
    // colour left by an earlier draw.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    w->Draw();
    uint32_t px = 0;
    SDL_Rect at{2, 2, 1, 1};
    // The error value has bits set above the low 24, so it can never equal a colour that has
    // passed through the mask below.
    if (SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_ARGB8888, &px, 4) != 0) return 0xdeadbeef;
    return px & 0xffffff;
  }
  TWindowManager* wm = nullptr;
};

TEST_F(WindowWidgetsTest, TextLabelsComeFromTheStringTableOrAfterAHash) {
  // The entry is set before the layout is opened, so it is there whenever the label is looked up.
  // The hash in the second label skips the table, which is why "#greet" gives "greet" and not the
  // greeting.
  engine::TPlatform::GetInstance()->GetStringTable()->Set("greet", "Hello there");
  auto* m = Open(R"(ModalWindow{
    Text{ name = "a", w = 200, h = 30, label = "greet" },
    Text{ name = "b", w = 200, h = 30, label = "#greet" },
    Text{ name = "c", w = 200, h = 30, text = "raw <b>" },
    Text{ name = "d", w = 200, h = 30, label = "missinglabel" } })");
  ASSERT_NE(m, nullptr);
  auto text = [&](const char* n) { return engine::WindowCast<engine::TText>(m->FindChildWindow(n))->GetText(); };
  EXPECT_EQ(text("a"), "Hello there");
  EXPECT_EQ(text("b"), "greet");
  EXPECT_EQ(text("c"), "raw <b>");
  // An unknown label gives the table's own text for missing entries, so the gap shows on the
  // screen instead of an empty window.
  EXPECT_EQ(text("d"), engine::TStringTable::MissingText("missinglabel"));
}

TEST_F(WindowWidgetsTest, TextKeepsItsBoxAndScrollsItsLines) {
  auto* m = Open(R"(ModalWindow{
    Text{ name = "t", x = 10, y = 10, w = 120, h = 40, font = { "fonts/arial.mvec", 16, { 1, 1, 1, 1 } },
          label = "#one two three four five six seven eight nine ten eleven twelve thirteen" } })");
  ASSERT_NE(m, nullptr);
  auto* t = engine::WindowCast<engine::TText>(m->FindChildWindow("t"));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetWidth(), 120);
  EXPECT_EQ(t->GetHeight(), 40);
  // Where the lines break depends on the font, so the test only asks for more than two lines and
  // for none wider than the box.
  int lines = t->GetLineCount();
  EXPECT_GT(lines, 2);
  EXPECT_LE(t->GetTextExtent().right, 120);
  t->SetScrollPosition(0);
  EXPECT_FLOAT_EQ(t->GetTextSprite()->GetScrollLine(), 0.0f);
  t->SetScrollPosition(1);
  // Positions run from 0 for the start to 1 for the end. The line reached at 1 is kept, because a
  // position of 5 must give exactly the same one.
  float last = t->GetTextSprite()->GetScrollLine();
  EXPECT_GT(last, 0.0f);
  EXPECT_LT(last, static_cast<float>(lines));
  t->SetScrollPosition(5);  // held to the end
  EXPECT_FLOAT_EQ(t->GetTextSprite()->GetScrollLine(), last);
  t->SetText("short");
  EXPECT_EQ(t->GetLineCount(), 1);
  // New text changes the line count but not the box: the window keeps its width of 120 even when
  // the text needs far less.
  EXPECT_EQ(t->GetWidth(), 120);
}

TEST_F(WindowWidgetsTest, ImagesTakeTheirSizeAndAMissingOneIsLoggedOnce) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 24, 12, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, 0xffff0000);
  std::string path = content.str() + "/ui/pic.bmp";
  std::filesystem::create_directories(content.path() / "ui");
  ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0);
  SDL_FreeSurface(s);
  // The log is emptied so that the count below covers this layout alone. Output to stderr is off
  // only while the expected error is logged, and comes back before the first assertion that could
  // leave the test early.
  engine::ClearRecentLog();
  engine::SetLogToStderr(false);
  auto* m = Open(R"(ModalWindow{
    Image{ name = "pic", x = 5, y = 5, image = "ui/pic.bmp" },
    Image{ name = "sized", x = 5, y = 50, w = 100, h = 100, image = "ui/pic.bmp" },
    Image{ name = "gone1", image = "ui/nothere" },
    Image{ name = "gone2", image = "ui/nothere" } })");
  engine::SetLogToStderr(true);
  ASSERT_NE(m, nullptr);
  auto* pic = engine::WindowCast<engine::TImage>(m->FindChildWindow("pic"));
  ASSERT_TRUE(pic && pic->GetTexture());
  // Without a given size the window takes the picture's 24 by 12, so its edges are 5 + 24 = 29 and
  // 5 + 12 = 17. The next check has its own size of 100 by 100, which wins over the picture's.
  EXPECT_EQ(pic->GetRect(), (engine::TIntRect{5, 5, 29, 17}));
  EXPECT_EQ(m->FindChildWindow("sized")->GetRect(), (engine::TIntRect{5, 50, 105, 150}));
  EXPECT_EQ(engine::WindowCast<engine::TImage>(m->FindChildWindow("gone2"))->GetTexture(), nullptr);
  int lines = 0;
  for (const std::string& l : engine::RecentLog())
    if (l.find("TAssetMap::AddAsset: Error loading ui/nothere") != std::string::npos) ++lines;
  // Two windows name the same missing picture, yet the failure is reported a single time.
  EXPECT_EQ(lines, 1);
}

// A picture stretched over a window far wider than the screen shows the part of it
// that falls on the screen, where it falls (only that part is drawn).
TEST_F(WindowWidgetsTest, APictureFarLargerThanTheScreenShowsItsVisiblePart) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 24, 12, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  SDL_Rect half{0, 0, 12, 12};
  SDL_FillRect(s, nullptr, 0xff00ff00);
  SDL_FillRect(s, &half, 0xffff0000);  // red on the left half, green on the right
  std::filesystem::create_directories(content.path() / "ui");
  ASSERT_EQ(SDL_SaveBMP(s, (content.str() + "/ui/halves.bmp").c_str()), 0);
  SDL_FreeSurface(s);
  // The window starts at 100 - wide / 2, so its middle, where red meets green, falls at x = 100 on
  // the screen.
  const int wide = engine::kMaxWindowCoordinate;
  auto* m = Open("ModalWindow{ Image{ name = 'huge', x = " + std::to_string(100 - wide / 2) + ", y = 0, w = " +
                 std::to_string(wide) + ", h = 600, image = 'ui/halves.bmp' } }");
  ASSERT_NE(m, nullptr);
  SDL_Renderer* r = engine::TPlatform::GetInstance()->GetSDLRenderer();
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  m->FindChildWindow("huge")->Draw();
  auto at = [&](int x, int y) {
    uint32_t px = 0;
    SDL_Rect p{x, y, 1, 1};
    return SDL_RenderReadPixels(r, &p, SDL_PIXELFORMAT_ARGB8888, &px, 4) == 0 ? px & 0xffffff : 0xdeadbeef;
  };
  EXPECT_EQ(at(0, 10), 0xff0000u);
  // The samples stay three pixels away from the seam on either side, so a little blending or
  // rounding where the colours meet does not matter.
  EXPECT_EQ(at(97, 300), 0xff0000u);  // the halves meet at x = 100
  EXPECT_EQ(at(103, 300), 0x00ff00u);
  // This is the last pixel of an 800 by 600 screen. It shows that the picture reaches the far
  // corner and is not cut short when only a part is drawn.
  EXPECT_EQ(at(799, 599), 0x00ff00u);
}

// The pressed and rollover pictures are decoded when first shown, but a missing
// one is still reported when the layout is built.
TEST_F(WindowWidgetsTest, ButtonShowsEachStatesImageAndReportsAMissingOneAtLayout) {
  WriteBmp("ui/b_normal.bmp", 0xffff0000);
  WriteBmp("ui/b_pressed.bmp", 0xff00ff00);
  engine::ClearRecentLog();
  engine::SetLogToStderr(false);
  auto* m = Open(R"(ModalWindow{
    Button{ name = "b", x = 0, y = 0, w = 24, h = 12,
            images = { normal = "ui/b_normal.bmp", pressed = "ui/b_pressed.bmp", rollover = "ui/b_gone" } } })");
  engine::SetLogToStderr(true);
  ASSERT_NE(m, nullptr);
  // Checked before the button has been drawn or put in its rollover state, so the report can only
  // come from building the layout.
  EXPECT_TRUE(engine::RecentLogContains("TAssetMap::AddAsset: Error loading ui/b_gone"));
  auto* b = engine::WindowCast<engine::TButton>(m->FindChildWindow("b"));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(DrawnColour(b), 0xff0000u);
  b->SetState(engine::TButton::kPressed);
  EXPECT_EQ(DrawnColour(b), 0x00ff00u);
  b->SetState(engine::TButton::kRollover);  // its picture is missing: the normal one stands in
  EXPECT_EQ(DrawnColour(b), 0xff0000u);
  b->SetState(engine::TButton::kNormal);
  EXPECT_EQ(DrawnColour(b), 0xff0000u);
}

}  // namespace
