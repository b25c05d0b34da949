/*
 * Checks the player profile against its preference store, reading results both through the
 * profile's getters and straight from the store. Make creates the global profile and has to run
 * before Db, which dereferences it. In the store, index -1 is the global group and 0 upward are
 * the players. DestroyPlayerProfile(false) keeps the store file, so the next Make finds the
 * earlier players, while true deletes it and gives a fresh start.
 */
#include "frontend/player_profile.h"

#include <gtest/gtest.h>

#include "platform/game_state.h"
#include "platform/hiscores.h"
#include "platform/prefs_db.h"
#include "runtime/state_fixture.h"

using engine::TPrefsDB;

namespace {

class ProfileTest : public garvo_test::StateTest {
 protected:
  // A new player becomes the current one, so the last name given is current afterwards. Without
  // names the profile shows just what the store file holds.
  tPlayerProfile& Make(std::vector<std::string> names = {}) {
    tPlayerProfile* p = CreatePlayerProfile();
    for (const auto& n : names) p->CreateNewUser(n);
    return *p;
  }
  TPrefsDB& Db() { return *GetPlayerProfile()->GetPrefsDB(); }
};

}  // namespace

TEST_F(ProfileTest, DeletingAPlayerChoosesTheNextCurrentOne) {
  // The results fit one rule: the player before the deleted one becomes current, wrapping from the
  // first to the last. Of P0 to P2, deleting 2 gives 1 and deleting 1 gives 0; deleting 0 gives 1,
  // which is P2 after the renumbering. With nobody left it is -1.
  struct Case {
    int players, remove, current;
    std::vector<std::string> left;
  } cases[] = {
      {3, 0, 1, {"P1", "P2"}},
      {3, 2, 1, {"P0", "P1"}},
      {3, 1, 0, {"P0", "P2"}},
      {1, 0, -1, {}},
  };
  for (const Case& c : cases) {
    // Deletes the store file as well, or the players of the previous case would be counted in the
    // next.
    DestroyPlayerProfile(true);
    std::vector<std::string> names;
    for (int i = 0; i < c.players; ++i) names.push_back("P" + std::to_string(i));
    tPlayerProfile& p = Make(names);
    p.DeleteUser(c.remove);
    EXPECT_EQ(p.GetCurrentUser(), c.current) << c.players << " players, deleted " << c.remove;
    // The default -9 is no case's answer, so a missing entry cannot pass for -1.
    EXPECT_EQ(Db().GetInt("curuser", -9, -1), c.current);
    ASSERT_EQ(p.GetNumUsers(), static_cast<int>(c.left.size()));
    for (size_t i = 0; i < c.left.size(); ++i) EXPECT_EQ(p.GetUserName(static_cast<int>(i)), c.left[i]);
  }
  // A deletion that is refused leaves the current player alone.
  tPlayerProfile& p = *GetPlayerProfile();
  // The last case left no players, so Q gets index 0, and both -5 and 4 are out of range.
  p.CreateNewUser("Q");
  p.DeleteUser(-5);
  p.DeleteUser(4);
  EXPECT_EQ(p.GetCurrentUser(), 0);
}

TEST_F(ProfileTest, TheFirstPlayerCopiesTheGlobalLevelsAndLaterOnesTheCurrentPlayers) {
  tPlayerProfile& p = Make();
  EXPECT_EQ(p.GetCurrentUser(), -1);
  p.CreateNewUser("Anna");
  EXPECT_EQ(p.GetCurrentUser(), 0);
  EXPECT_EQ(Db().GetInt("soundlevel", -1, 0), 750);
  EXPECT_EQ(Db().GetInt("musiclevel", -1, 0), 750);
  EXPECT_EQ(Db().GetInt("voxlevel", -1, 0), 950);
  EXPECT_EQ(Db().GetInt("soundoff", -1, 0), 0);
  Db().SetInt("soundlevel", 300, 0, true);
  Db().SetInt("soundoff", 1, 0, true);
  Db().SetInt("walkspeed", 500, 0, true);
  Db().SetInt("subtitle", 1, 0, true);
  p.CreateNewUser("Ben");
  EXPECT_EQ(p.GetCurrentUser(), 1);
  // Anna was current when Ben was made, so he gets her 300 and her mute, not the global 750 and 0.
  EXPECT_EQ(Db().GetInt("soundlevel", -1, 1), 300);
  EXPECT_EQ(Db().GetInt("soundoff", -1, 1), 1);
  EXPECT_EQ(Db().GetInt("walkspeed", -1, 1), -1);  // speeds and toggles are not copied
  EXPECT_EQ(Db().GetInt("subtitle", -1, 1), -1);
  // Making a player also passes his mute setting to the game state and his name to the score
  // tables.
  EXPECT_EQ(engine::TGameState::GetInstance()->GetStateInt("mute", -1), 1);
  EXPECT_EQ(GetProfileHiscores()->GetPlayer(), "Ben");
  EXPECT_EQ(GetProfileHiscores()->GetGameMode(), "garvo_story_mode");
}

TEST_F(ProfileTest, AStaleCurrentPlayerReadsAsTheGlobalGroup) {
  {
    // The store is filled directly, and the braces close it before the profile opens the same
    // file.
    TPrefsDB db;
    db.SetString("name", "Anna", 0, true);
    db.SetInt("walkspeed", 1000, -1, true);
    db.SetInt("walkspeed", 500, 0, true);
  }
  // The store has one player, so index 0 alone is valid: 1 and 7 lie past the end, -2 and -40
  // below the -1 that means none.
  for (int stale : {1, 7, -2, -40}) {
    {
      TPrefsDB db;
      db.SetInt("curuser", stale, -1, true);
    }
    tPlayerProfile& p = Make();
    EXPECT_EQ(p.GetCurrentUser(), -1) << stale;
    EXPECT_EQ(p.GetWalkSpeed(), 1.0f) << stale;  // the global group's value
    EXPECT_EQ(p.GetWalkSpeedFactor(), 3.0f);
    // Keeps the file, because the next stale index is written into the same store.
    DestroyPlayerProfile(false);
  }
  {
    TPrefsDB db;
    db.SetInt("curuser", 0, -1, true);
  }
  tPlayerProfile& p = Make();
  EXPECT_EQ(p.GetCurrentUser(), 0);
  EXPECT_EQ(p.GetWalkSpeed(), 0.5f);
  // -1 clears the player; an index past the last is ignored; any other negative means none.
  p.SetCurrentUser(3);
  EXPECT_EQ(p.GetCurrentUser(), 0);
  p.SetCurrentUser(-6);
  EXPECT_EQ(Db().GetInt("curuser", 0, -1), -1);
}

TEST_F(ProfileTest, NamesTogglesAndGameModes) {
  tPlayerProfile& p = Make({"Anna"});
  EXPECT_TRUE(p.IsNameInUse("Anna"));
  EXPECT_FALSE(p.IsNameInUse("anna"));
  p.ChangeCurrentUserName("Annie");
  EXPECT_EQ(p.GetCurrentUserName(), "Annie");
  p.ToggleSubtitle();
  // The preference was never set; the first toggle treats that as 0 and stores 1.
  EXPECT_EQ(Db().GetInt("subtitle", -1, 0), 1);
  p.ToggleSubtitle();
  EXPECT_EQ(Db().GetInt("subtitle", -1, 0), 0);
  p.ToggleCommentary();
  EXPECT_EQ(Db().GetInt("commentary", -1, 0), 1);
  p.ToggleSoundMute();
  EXPECT_EQ(Db().GetInt("soundoff", -1, 0), 1);
  EXPECT_TRUE(engine::TGameState::GetInstance()->QueryMuteGame());
  p.ToggleSoundMute();
  EXPECT_FALSE(engine::TGameState::GetInstance()->QueryMuteGame());
  // Only mode 0 exists.
  GetProfileHiscores()->SetLogin(engine::TPfHiscores::kLoginGameMode, "x");
  // The "x" set above is a marker, and an unknown mode has to leave it standing.
  p.SetCurrentGameMode(1);
  EXPECT_EQ(GetProfileHiscores()->GetGameMode(), "x");
  p.SetCurrentGameMode(0);
  EXPECT_EQ(GetProfileHiscores()->GetGameMode(), "garvo_story_mode");
  // Players change: the speeds are read again.
  EXPECT_EQ(p.GetTalkSpeed(), 0.0f);
  Db().SetInt("talkspeed", 250, 0, true);
  EXPECT_EQ(p.GetTalkSpeed(), 0.0f);  // still the cached value
  // Writing to the store goes past the profile's cached speeds. Choosing a player drops the cache,
  // even when it is the same player.
  p.SetCurrentUser(0);
  EXPECT_EQ(p.GetTalkSpeed(), 0.25f);
}

TEST_F(ProfileTest, DestroyingWithTheFlagDeletesTheStoreFile) {
  Make({"Anna"});
  Db().SetInt("walkspeed", 1000, 0, true);
  Db().SetInt("talkspeed", 500, 0, true);
  Db().SetInt("subtitle", 1, 0, true);
  // The speeds above went straight into the store, so the player is chosen again to have them
  // read.
  GetPlayerProfile()->SetCurrentUser(0);
  EXPECT_EQ(GetProfileWalkSpeedFactor(), 3.0f);
  EXPECT_EQ(GetProfileTalkSpeed(), 0.5f);
  EXPECT_FALSE(AreProfileSubtitlesShown());
  DestroyPlayerProfile(false);
  EXPECT_EQ(GetPlayerProfile(), nullptr);
  EXPECT_EQ(GetProfileHiscores(), nullptr);
  // Gone: the readers take their defaults instead of reaching for it.
  EXPECT_EQ(GetProfileWalkSpeedFactor(), 1.0f);
  EXPECT_EQ(GetProfileTalkSpeed(), 0.0f);
  EXPECT_TRUE(AreProfileSubtitlesShown());
  EXPECT_TRUE(std::filesystem::exists(DbPath()));
  tPlayerProfile& p = Make();
  // Anna is still there, because the profile was destroyed without deleting the file.
  EXPECT_EQ(p.GetNumUsers(), 1);
  DestroyPlayerProfile(true);
  EXPECT_FALSE(std::filesystem::exists(DbPath()));
}
