// The options screen and the volume file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "frontend/menu_fixture.h"
#include "frontend/options_window.h"
#include "runtime/state/player_profile.h"
#include "runtime/state/volume_file.h"
#include "platform/files.h"
#include "platform/hiscores.h"
#include "platform/platform.h"
#include "platform/prefs_db.h"
#include "platform/sound/sound_manager.h"
#include "platform/string_table.h"
#include "platform/window/button.h"
#include "platform/window/slider.h"
#include "platform/window/window_manager.h"
#include "runtime/session_fakes.h"

namespace {

using engine::TButton;
using engine::TSlider;

// talkspeedslider sits inside a nested window, so finding it takes a search below the direct
// children. commentary_on and commentary_off share one place on the screen, and the award decides
// which of them is shown.
const char* kOptionsLayout = R"(
return zuModalWindow{ name = "options",
  TOptions{ name = "opts", w = 800, h = 600,
    TSlider{ name = "sfxlevelslider", x = 10, y = 10, w = 200, h = 20 },
    TSlider{ name = "musiclevelslider", x = 10, y = 40, w = 200, h = 20 },
    TSlider{ name = "voxlevelslider", x = 10, y = 70, w = 200, h = 20 },
    TSlider{ name = "walkspeedslider", x = 10, y = 100, w = 200, h = 20 },
    zuWindow{ name = "deeper", x = 0, y = 0, w = 400, h = 400,
      TSlider{ name = "talkspeedslider", x = 10, y = 130, w = 200, h = 20 },
    },
    Button{ name = "fullscreen", toggle = true, x = 300, y = 10, w = 30, h = 30 },
    Button{ name = "mutebox", toggle = true, x = 300, y = 50, w = 30, h = 30 },
    Button{ name = "subtitle", toggle = true, x = 300, y = 90, w = 30, h = 30 },
    Button{ name = "commentary_on", toggle = true, x = 300, y = 130, w = 30, h = 30 },
    Button{ name = "commentary_off", x = 300, y = 130, w = 30, h = 30 },
  },
})";

class OptionsTest : public garvo_test::MenuTest {
 protected:
  void SetUp() override {
    // The sample sounds are written before StartMenus, since the engine expects its content in
    // place when it starts.
    RenderTest::SetUp();
    for (const char* s : {"audio/sfx/button_rollover.wav", "audio/sfx/button_rollover_music.wav",
                          "audio/sfx/button_rollover_vox.wav"})
      WriteWav(s, 100);
    ASSERT_TRUE(StartMenus());
  }
  // Null when the name belongs to another kind of window. The tests use the result unchecked, so
  // the layout has to give each name the kind asked for.
  TSlider* Slider(const char* name) { return engine::WindowCast<TSlider>(wm->FindWindow(name)); }
  TButton* Button(const char* name) { return engine::WindowCast<TButton>(wm->FindWindow(name)); }
  // As the tests below show, group 0 follows the sound slider, 1 and 2 the music slider, and 3 and
  // 4 the voice slider.
  float Group(int g) { return engine::TSoundManager::GetInstance()->GetGroupVolume(g); }
  // An absent file reads as a text that no expected content equals, so the comparison fails with a
  // clear message.
  std::string VolumeFile() {
    std::string text;
    return engine::ReadWholeFile(kVolumeFile, text) ? text : "<missing>";
  }
};

// Level 950 is 0.95, its cube is 0.857, and 85.7 is cut to 85. In the same way 250 gives 1.56 and
// so 1, and 500 gives 12.5 and so 12.
TEST(VolumeFileValue, IsOneHundredTimesTheCubeOfTheLevelTruncated) {
  struct Case {
    int level, value;
  } cases[] = {{0, 0}, {250, 1}, {500, 12}, {750, 42}, {950, 85}, {1000, 100}};
  for (const Case& c : cases) EXPECT_EQ(VolumeFileValue(c.level), c.value) << c.level;
}

TEST_F(OptionsTest, TheVolumeFileHoldsThreeBareRowsThatTheStringTableReads) {
  Profile().CreateNewUser("Anne");
  // The third argument is the player's index: 0 is Anne, the first player made, while -1 would
  // address the global group.
  Prefs().SetInt("musiclevel", 1000, 0, true);
  Prefs().SetInt("soundlevel", 500, 0, true);
  Prefs().SetInt("voxlevel", 0, 0, true);
  Profile().WriteVolumeFile();
  const std::string expected =
      "<Row>\n<Cell ss:StyleID=\"s21\"><Data ss:Type=\"String\">FLASH_musicvolume</Data></Cell>\n"
      "<Cell ss:StyleID=\"s21\"><Data ss:Type=\"String\">100</Data></Cell>\n</Row>\n"
      "<Row>\n<Cell ss:StyleID=\"s21\"><Data ss:Type=\"String\">FLASH_sfxvolume</Data></Cell>\n"
      "<Cell ss:StyleID=\"s21\"><Data ss:Type=\"String\">12</Data></Cell>\n</Row>\n"
      "<Row>\n<Cell ss:StyleID=\"s21\"><Data ss:Type=\"String\">FLASH_voxvolume</Data></Cell>\n"
      "<Cell ss:StyleID=\"s21\"><Data ss:Type=\"String\">0</Data></Cell>\n</Row>\n";
  EXPECT_EQ(VolumeFile(), expected);
  // The same table object is asked again after each later write, so it has to pick up the new rows
  // without being fetched anew.
  engine::TStringTable* table = engine::TPlatform::GetInstance()->GetStringTable();
  EXPECT_EQ(table->GetString("FLASH_musicvolume"), "100");
  EXPECT_EQ(table->GetString("FLASH_sfxvolume"), "12");
  EXPECT_EQ(table->GetString("FLASH_voxvolume"), "0");

  // Muted, the file holds zeros whatever the levels; unmuted it holds them again.
  Profile().ToggleSoundMute();
  // ToggleSoundMute rewrites the file itself: no WriteVolumeFile call stands between the toggle
  // and this read.
  EXPECT_EQ(table->GetString("FLASH_musicvolume"), "0");
  EXPECT_EQ(table->GetString("FLASH_sfxvolume"), "0");
  Profile().ToggleSoundMute();
  EXPECT_EQ(table->GetString("FLASH_musicvolume"), "100");
}

TEST_F(OptionsTest, TheVolumeFileIsWrittenOnlyWhenItsTextChanges) {
  namespace fs = std::filesystem;
  Profile().CreateNewUser("Anne");
  const fs::path path = engine::UserFilePath(kVolumeFile);
  // CreateNewUser has already written the file, so there is something to compare the next write
  // with.
  ASSERT_TRUE(fs::is_regular_file(path));
  // A stamp one day back makes a rewrite visible even where file times are too coarse to tell two
  // quick writes apart.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(path, old);
  Profile().WriteVolumeFile();
  EXPECT_EQ(fs::last_write_time(path), old) << "the same values were written again";

  // A changed level, and a file that holds something else, are written.
  Prefs().SetInt("musiclevel", 1000, 0, true);
  Profile().WriteVolumeFile();
  EXPECT_NE(fs::last_write_time(path), old);
  // The arguments run music, sound, voice: the new 1000 beside the defaults 750 and 950.
  EXPECT_EQ(VolumeFile(), VolumeFileText(1000, 750, 950));
  // The file changes behind the profile's back while the levels stay the same. Comparing with a
  // remembered text would miss this; the check has to read the file.
  ASSERT_TRUE(engine::WriteWholeFile(kVolumeFile, "<Row>"));
  Profile().WriteVolumeFile();
  EXPECT_EQ(VolumeFile(), VolumeFileText(1000, 750, 950));
  EXPECT_EQ(engine::TPlatform::GetInstance()->GetStringTable()->GetString("FLASH_musicvolume"), "100");
}

TEST_F(OptionsTest, ANewPlayersSettingsWriteTheDefaultVolumes) {
  Profile().CreateNewUser("Anne");
  engine::TStringTable* table = engine::TPlatform::GetInstance()->GetStringTable();
  // The defaults 750 and 950 through the cube: 42.2 is cut to 42 and 85.7 to 85. Creating the
  // player is enough to get them written.
  EXPECT_EQ(table->GetString("FLASH_musicvolume"), "42");
  EXPECT_EQ(table->GetString("FLASH_sfxvolume"), "42");
  EXPECT_EQ(table->GetString("FLASH_voxvolume"), "85");
}

TEST_F(OptionsTest, OpeningShowsThePlayersSettingsAndAppliesTheLevelsLive) {
  Profile().CreateNewUser("Anne");
  Prefs().SetInt("musiclevel", 300, 0, true);
  Prefs().SetInt("walkspeed", 500, 0, true);
  Prefs().SetInt("soundoff", 1, 0, true);
  Prefs().SetInt("subtitle", 1, 0, true);  // 1 = hidden
  // Starts group 4 away from the voice level, so the 0.95 expected below can only come from
  // opening the window.
  engine::TSoundManager::GetInstance()->SetGroupVolume(4, 0.1f);
  ASSERT_NE(Open("options", kOptionsLayout), nullptr);
  // A slider shows its level divided by 1000; sound and voice still have their defaults of 750 and
  // 950.
  EXPECT_FLOAT_EQ(Slider("sfxlevelslider")->GetValue(), 0.75f);
  EXPECT_FLOAT_EQ(Slider("musiclevelslider")->GetValue(), 0.3f);
  EXPECT_FLOAT_EQ(Slider("voxlevelslider")->GetValue(), 0.95f);
  EXPECT_FLOAT_EQ(Slider("walkspeedslider")->GetValue(), 0.5f);
  EXPECT_FLOAT_EQ(Slider("talkspeedslider")->GetValue(), 0.0f);  // found at any depth
  // The mute is on here, yet the groups carry the slider levels: muting is kept apart from the
  // volumes.
  EXPECT_FLOAT_EQ(Group(0), 0.75f);
  EXPECT_FLOAT_EQ(Group(1), 0.3f);
  EXPECT_FLOAT_EQ(Group(2), 0.3f);
  EXPECT_FLOAT_EQ(Group(3), 0.95f);
  EXPECT_FLOAT_EQ(Group(4), 0.95f);  // live values ignore the background-voice scale
  // The mute box is on when soundoff is 1, but the subtitle box is the inverse of its preference,
  // because 1 there means hidden.
  EXPECT_TRUE(Button("mutebox")->IsOn());
  EXPECT_FALSE(Button("subtitle")->IsOn());
  EXPECT_EQ(Button("fullscreen")->IsOn(), engine::TPlatform::GetInstance()->IsFullScreen());
}

TEST_F(OptionsTest, SlidersActLiveAndReachThePreferencesOnlyOnSave) {
  Profile().CreateNewUser("Anne");
  // The fake keeps the walk speed handed to it, and its -1 shows that none has arrived yet.
  garvo_test::FakeWalkClock clock;
  const float& walkSpeedSet = clock.walkSpeed;
  ASSERT_NE(Open("options", kOptionsLayout), nullptr);
  Slider("sfxlevelslider")->SetValue(0.7f, true);
  Slider("voxlevelslider")->SetValue(0.25f, true);
  Slider("walkspeedslider")->SetValue(0.5f, true);
  EXPECT_FLOAT_EQ(Group(0), 0.7f);
  EXPECT_FLOAT_EQ(Group(3), 0.25f);
  EXPECT_FLOAT_EQ(Group(4), 0.25f);
  // The group already plays at 0.7 while the stored level is still the default.
  EXPECT_EQ(Prefs().GetInt("soundlevel", -1, 0), 750);
  EXPECT_EQ(walkSpeedSet, -1.0f);  // the speeds have no live effect
  EXPECT_FLOAT_EQ(Profile().GetWalkSpeed(), 0.0f);

  // The trailing return is reached only if SaveVolumes raised no error, so "ok" stands for a
  // completed call.
  ASSERT_EQ(Eval("SaveVolumes() return 'ok'"), "ok");
  // The float nearest to 0.7 is about 0.69999999, so the product lies just under 700 and
  // truncation gives 699. 0.25 and 0.5 are exact in binary and come out as 250 and 500.
  EXPECT_EQ(Prefs().GetInt("soundlevel", -1, 0), 699);  // 0.7 x 1000 truncated
  EXPECT_EQ(Prefs().GetInt("voxlevel", -1, 0), 250);
  EXPECT_EQ(Prefs().GetInt("walkspeed", -1, 0), 500);
  // The music slider was not moved, and saving gives back the 750 it was opened with.
  EXPECT_EQ(Prefs().GetInt("musiclevel", -1, 0), 750);
  EXPECT_FLOAT_EQ(walkSpeedSet, 0.5f);  // the caches were dropped and read again
  // Saving also refreshes the volume file: 0.25 cubed times 100 is 1.56, cut to 1.
  EXPECT_EQ(engine::TPlatform::GetInstance()->GetStringTable()->GetString("FLASH_voxvolume"), "1");

  // The global belongs to the window: once it is gone there is nothing to call.
  PopTop();
  EXPECT_EQ(Eval("return SaveVolumes == nil"), "true");
}

TEST_F(OptionsTest, LettingGoPlaysASampleOfTheSlidersKindAtItsNewVolume) {
  ASSERT_NE(Open("options", kOptionsLayout), nullptr);
  struct Case {
    const char* slider;
    const char* sound;
    int group;
  } cases[] = {{"sfxlevelslider", "button_rollover.wav", 0},
               {"musiclevelslider", "button_rollover_music.wav", 1},
               {"voxlevelslider", "button_rollover_vox.wav", 3},
               {"walkspeedslider", nullptr, 0}};
  for (const Case& c : cases) {
    // Each case counts its own sounds: exactly one for a level slider, none for the walk speed.
    ClearSounds();
    TSlider* s = Slider(c.slider);
    // A drag from the track's left end to the middle, then let go.
    const engine::TIntRect r = s->GetScreenRect();
    const int y = (r.top + r.bottom) / 2;
    // One pixel in from the edge, so the press lands on the slider. Letting go halfway gives about
    // 0.5, and the tolerance of 0.1 below leaves room for the way pixels map to values.
    InjectMouse(engine::kEventLeftDown, {r.left + 1, y});
    InjectMouse(engine::kEventMouseMove, {(r.left + r.right) / 2, y});
    InjectMouse(engine::kEventLeftUp, {(r.left + r.right) / 2, y});
    const auto& log = engine::TSoundManager::GetInstance()->Log();
    if (!c.sound) {
      EXPECT_TRUE(log.empty()) << c.slider;
      continue;
    }
    ASSERT_EQ(log.size(), 1u) << c.slider;
    EXPECT_NE(log[0].name.find(c.sound), std::string::npos) << log[0].name;
    EXPECT_EQ(log[0].group, c.group) << c.slider;
    EXPECT_NEAR(Group(c.group), s->GetValue(), 1e-6) << c.slider;
    EXPECT_NEAR(s->GetValue(), 0.5f, 0.1f) << c.slider;
  }
}

TEST_F(OptionsTest, TheCommentaryBoxComesWithTheBallooningAward) {
  Profile().CreateNewUser("Anne");
  Prefs().SetInt("commentary", 1, 0, true);
  ASSERT_NE(Open("options", kOptionsLayout), nullptr);
  // The preference alone is not enough: it is 1 here, but without the award the box stays hidden.
  EXPECT_FALSE(Shown("commentary_on"));
  EXPECT_TRUE(Shown("commentary_off"));
  PopTop();

  // The award is added while the window is closed, and the next opening shows the box with the
  // stored preference applied.
  GetProfileHiscores()->AddLocalMedal(TOptions::kCommentaryAward, 0, "");
  ASSERT_NE(Open("options", kOptionsLayout), nullptr);
  EXPECT_TRUE(Shown("commentary_on"));
  EXPECT_TRUE(Button("commentary_on")->IsOn());
  EXPECT_FALSE(Shown("commentary_off"));
}

TEST_F(OptionsTest, ChildrenOfTheWrongKindAreSkipped) {
  // A marker value: a button named sfxlevelslider has no level to give, so group 0 must still hold
  // 0.2 after opening.
  engine::TSoundManager::GetInstance()->SetGroupVolume(0, 0.2f);
  const char* layout = R"(
return zuModalWindow{ name = "options",
  TOptions{ name = "opts", w = 800, h = 600,
    Button{ name = "sfxlevelslider", x = 10, y = 10, w = 200, h = 20 },
    TSlider{ name = "mutebox", x = 10, y = 40, w = 200, h = 20, value = 0.4 },
  },
})";
  ASSERT_NE(Open("options", layout), nullptr);
  EXPECT_FLOAT_EQ(Group(0), 0.2f);
  EXPECT_FLOAT_EQ(Slider("mutebox")->GetValue(), 0.4f);
  ASSERT_EQ(Eval("SaveVolumes() return 'ok'"), "ok");
  // No player was made, so the global group is asked. Getting the default -1 back means that
  // saving stored no level for the slider it could not use.
  EXPECT_EQ(Prefs().GetInt("soundlevel", -1, -1), -1);
}

}  // namespace
