// Damaged stores found at start-up: the player is told on screen, over the
// first screen, once the game runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/window/window_manager.h"
#include "runtime/game_screen_fixture.h"

namespace {

namespace fs = std::filesystem;

// Puts two unreadable stores into the user folder before the game starts, then steps frames and
// reads the window manager's dialog log to see how the player was told. The base content is
// written first, so that the copied error script replaces any version of it already there; that
// script's screen is the one expected on top.
class StoreRepairNotice : public garvo_test::GameScreenTest {
 protected:
  void WriteContent() override {
    GameScreenTest::WriteContent();
    fs::copy_file(fs::path(GARVO_DEFAULT_ASSETS) / "scripts/error.lua", content.path() / "scripts/error.lua",
                  fs::copy_options::overwrite_existing);
    // Both stores hold nothing a database could read.
    for (const char* name : {"prefsdb.dat", "hiscores.db"})
      std::ofstream(user.path() / name, std::ios::binary) << std::string(8192, '\x07');
  }
};

}  // namespace

TEST_F(StoreRepairNotice, BothDamagedStoresAreToldInOneDialogOverTheFirstScreen) {
  ASSERT_TRUE(Frames(2));
  int told = 0;
  std::string body;
  // Counts the matches instead of stopping at the first, so one dialog per store would fail the
  // test. The body kept here must then name both files.
  for (const auto& d : wm->GetDialogLog())
    if (d.title == "#Saved data was damaged") {
      ++told;
      body = d.body;
    }
  EXPECT_EQ(told, 1);
  EXPECT_EQ(TopModalName(), "error");
  EXPECT_NE(body.find("The player file was damaged"), std::string::npos) << body;
  EXPECT_NE(body.find("prefsdb.dat.damaged-1"), std::string::npos) << body;
  EXPECT_NE(body.find("The score file was damaged"), std::string::npos) << body;
  // The damaged file is kept beside the new store under a numbered name, not thrown away.
  EXPECT_TRUE(fs::exists(user.path() / "hiscores.db.damaged-1"));
  ASSERT_TRUE(Frames(5));
  // The log is counted again from its start, so the total stays 1 unless a later frame repeats the
  // notice.
  told = 0;
  for (const auto& d : wm->GetDialogLog()) told += d.title == "#Saved data was damaged";
  EXPECT_EQ(told, 1) << "told once";
}
