// The session: a fresh one starts from nothing the last one held and deletes
// only what it made; its own answers reach the real scenes and cursors.
#include <gtest/gtest.h>

#include "framework/cursor_registry.h"
#include "runtime/game/game_hud.h"
#include "runtime/scene/sub_scene.h"
#include "runtime/session.h"
#include "runtime/state/gamestate.h"
#include "runtime/state/item_scenes.h"
#include "runtime/state/player_profile.h"
#include "runtime/state/scene_list.h"
#include "runtime/walk_fixture.h"

namespace {

using SessionTest = garvo_test::WalkTest;

TEST_F(SessionTest, AFreshSessionHoldsNothingOfTheLastOne) {
  GetGamestate().Set("coins", 3);
  GetGamestate().GetBag(0)->StoreItem("rope", {}, false);
  GetSceneList().push_back({"Beach", "beach", "quest/"});
  SetCurrentSceneIndex(2);
  GetAwardList().Add("sailor", 10);
  GetRankList().Add("rank_deck", 100);
  SetDiaryEnable(false);
  GetCheatToggles().zoneOutlines = 1;
  tScene* sub = MakeSubScene();
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(GetActiveScene(), sub);

  NewGameSession();
  EXPECT_EQ(GetGamestate().Get("coins"), 0);
  EXPECT_EQ(GetGamestate().GetBag(0)->GetItemCount(), 0);
  EXPECT_TRUE(GetSceneList().empty());
  EXPECT_EQ(GetCurrentSceneIndex(), 0);
  EXPECT_EQ(GetAwardList().GetCount(), 0);
  EXPECT_EQ(GetRankList().GetCount(), 0);
  EXPECT_TRUE(IsDiaryEnabled());
  EXPECT_EQ(GetCheatToggles().zoneOutlines, 0);
  EXPECT_EQ(GetSubScene(), nullptr);  // the close-up it made went with it
  EXPECT_EQ(GetMainScene(), nullptr);
  EXPECT_EQ(GetPlayerProfile(), nullptr);
}

TEST_F(SessionTest, EndingASessionLeavesAScenePointedAtButNotMade) {
  tScene mine;
  GetMainScene() = &mine;
  EXPECT_TRUE(mine.IsMainScene());
  EndGameSession();
  // A later read gets a session of its own, and the scene still stands.
  EXPECT_EQ(GetMainScene(), nullptr);
  EXPECT_FALSE(mine.IsMainScene());
}

TEST_F(SessionTest, ItsAnswersComeFromTheMainSceneAndTheCursorRegistry) {
  WriteMesh("ground", garvo_test::kRoomWithHole);
  content.Write("quest/strings_room.xml",
                "<Row><Cell><Data>rope_name</Data></Cell><Cell><Data>Old rope</Data></Cell></Row>");
  WriteScene("room",
             "scene_spec = { ground = 'ground', actorlist = {\n"
             "  { name = 'hero', command = function(a) a:SetMode(MODE.FOLLOWCLICKS) a:JumpToPoint({ x = 150, y = 250 })\n"
             "      while true do coroutine.yield(RESUME.ON_CLICK) end end } } }\n");
  ASSERT_TRUE(Load("room"));
  Tick();
  EXPECT_EQ(ItemScenes().ItemText("rope_name"), "Old rope");
  ASSERT_TRUE(ItemScenes().ActorFollowsClicks());

  // Taking an item in hand goes through the scene's actor and makes its cursor.
  tInventoryItem rope;
  rope.cursor = "cursor/rope";
  GetGamestate().GetBag(0)->StoreItem("rope_in_hand", rope, false);
  GetGamestate().UseInventory(0, 0);
  EXPECT_EQ(GetGamestate().GetInvUsage(), "rope_in_hand");
  EXPECT_TRUE(tCursorRegistry::GetInstance().HasCursor("rope_in_hand"));

  GetMainScene() = nullptr;
  EXPECT_EQ(ItemScenes().ItemText("rope_name"), "rope_name");
  EXPECT_FALSE(ItemScenes().ActorFollowsClicks());
  GetMainScene() = scene.get();
  tCursorRegistry::GetInstance().Clear();
}

}  // namespace
