// Window types reach the window manager in list order; a later name wins.
#include <gtest/gtest.h>

#include "framework/window_type.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "platform/window/window_manager.h"
#include "support/engine_fixture.h"

namespace {

// The three bodies are the same on purpose: the test tells the creators apart by function address.
std::unique_ptr<engine::TWindow> CreateFirst() { return engine::TWindow::Create(); }
std::unique_ptr<engine::TWindow> CreateSecond() { return engine::TWindow::Create(); }
std::unique_ptr<engine::TWindow> CreateText() { return engine::TWindow::Create(); }

class WindowTypeTest : public garvo_test::EngineTest {
 protected:
  void TearDown() override {
    // The list is shared by the whole process, so entries left in it would show up in later tests.
    ClearWindowTypeList();
    EngineTest::TearDown();
  }
};

TEST_F(WindowTypeTest, EntriesGoToTheWindowManagerInOrder) {
  ASSERT_TRUE(Start());
  // Static because the list keeps the addresses of the entries, and holds them past the end of the
  // test body until TearDown clears it.
  static const WindowTypeEntry first{"zuProbe", &CreateFirst};
  static const WindowTypeEntry again{"zuProbe", &CreateSecond};
  static const WindowTypeEntry text{"Text", &CreateText};
  ClearWindowTypeList();
  AddWindowType(&first);
  AddWindowType(&text);
  AddWindowType(&again);
  AddWindowType(&first);  // already listed: stays where it was
  ASSERT_EQ(WindowTypeList().size(), 3u);
  EXPECT_EQ(WindowTypeList()[0], &first);
  EXPECT_EQ(WindowTypeList()[2], &again);

  auto* wm = engine::TWindowManager::GetInstance();
  ASSERT_NE(wm, nullptr);
  AddWindowTypesTo(*wm);
  // "zuProbe" is listed at index 0 and again at index 2; adding in list order lets the second
  // creator replace the first.
  EXPECT_EQ(wm->FindWindowType("zuProbe"), &CreateSecond);
  EXPECT_EQ(wm->FindWindowType("Text"), &CreateText);  // the engine's own type is replaced
  lua_State* L = engine::TPlatform::GetInstance()->GetFrontEndScript()->GetLuaState();
  lua_getglobal(L, "zuProbe");
  EXPECT_TRUE(lua_isfunction(L, -1));  // a layout constructor
  lua_pop(L, 1);
}

}  // namespace
