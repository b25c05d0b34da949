// Text and image windows as layouts build them.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/log.h"
#include "platform/platform.h"
#include "platform/render/text_layout.h"
#include "platform/string_table.h"
#include "platform/window/image_window.h"
#include "platform/window/text.h"
#include "platform/window/window_manager.h"
#include "support/engine_fixture.h"

namespace {

using engine::TWindowManager;

class WindowWidgetsTest : public garvo_test::EngineTest {
 protected:
  void SetUp() override {
    content.Write("scripts/mainloop.lua", "");
    ASSERT_TRUE(Start());
    wm = TWindowManager::GetInstance();
  }
  engine::TModalWindow* Open(const std::string& text) {
    content.Write("layouts/t.lua", text);
    return wm->OpenModal("layouts/t.lua");
  }
  TWindowManager* wm = nullptr;
};

TEST_F(WindowWidgetsTest, TextLabelsComeFromTheStringTableOrAfterAHash) {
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
  int lines = t->GetLineCount();
  EXPECT_GT(lines, 2);
  EXPECT_LE(t->GetTextExtent().right, 120);
  t->SetScrollPosition(0);
  EXPECT_FLOAT_EQ(t->GetTextSprite()->GetScrollLine(), 0.0f);
  t->SetScrollPosition(1);
  float last = t->GetTextSprite()->GetScrollLine();
  EXPECT_GT(last, 0.0f);
  EXPECT_LT(last, static_cast<float>(lines));
  t->SetScrollPosition(5);  // held to the end
  EXPECT_FLOAT_EQ(t->GetTextSprite()->GetScrollLine(), last);
  t->SetText("short");
  EXPECT_EQ(t->GetLineCount(), 1);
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
  EXPECT_EQ(pic->GetRect(), (engine::TIntRect{5, 5, 29, 17}));
  EXPECT_EQ(m->FindChildWindow("sized")->GetRect(), (engine::TIntRect{5, 50, 105, 150}));
  EXPECT_EQ(engine::WindowCast<engine::TImage>(m->FindChildWindow("gone2"))->GetTexture(), nullptr);
  int lines = 0;
  for (const std::string& l : engine::RecentLog())
    if (l.find("TAssetMap::AddAsset: Error loading ui/nothere") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
}

}  // namespace
