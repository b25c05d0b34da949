// One game step of the game screen: the HUD first (diary pulse, the bye and
// return buttons, the bag windows and strips, the texts), then the active scene.
#include <cmath>
#include <cstdio>

#include "framework/vocabulary.h"
#include "framework/window_helpers.h"
#include "runtime/state/scene_list.h"
#include "platform/window/image_window.h"
#include "platform/window/text.h"
#include "platform/window/window_manager.h"
#include "runtime/game/game_hud.h"
#include "runtime/game/game_screen.h"
#include "runtime/scene/scene.h"
#include "runtime/state/gamestate.h"
#include "runtime/state/item_strip.h"

namespace {

// A text of the main scene's strings; the label itself when it has none.
std::string MainSceneText(const std::string& label) {
  tScene* main = GetMainScene();
  return main ? main->LookupStringOrKey(label) : label;
}

constexpr float kDiaryRestAlpha = 0.7f;

// Text windows are looked up from the root, so HUD texts outside the game
// screen's own tree are kept up to date too. A missing one is skipped.
void SetRootText(const char* name, const std::string& text) {
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  if (!wm) return;
  if (auto* t = engine::WindowCast<engine::TText>(wm->GetRootWindow()->FindChildWindow(name)))
    if (t->GetText() != text) t->SetText(text);
}

}  // namespace

void TGame::Tick() {
  const int32_t counter = AdvanceGameStepCounter();
  if (GetDiaryButton()) {
    if (auto* image = engine::WindowCast<engine::TImage>(GetDiaryImage())) {
      if (GetGamestate().Get("flash_diary") != 0)
        image->SetAlpha((std::sin(static_cast<float>(counter / 5)) + 1.0f) / 2.0f);
      else
        image->SetAlpha(kDiaryRestAlpha);
    }
  }
  RefreshHUD();
  InvalidateScreen();
  StepActiveScene();
}

void TGame::RefreshBags(std::string& itemText) {
  for (int bag = 0; bag < tGamestate::kBagCount; ++bag) {
    const std::string name = GetBagName(bag);
    tInventory* inventory = GetGamestate().GetBag(bag);
    if (!inventory) continue;
    engine::TWindow* bg = FindChildWindow(name + "_bg");
    engine::TWindow* left = FindChildWindow(name + "_left");
    engine::TWindow* right = FindChildWindow(name + "_right");
    if (inventory->GetItemCount() == 0) {
      WindowSetShown(bg, false);
      WindowSetShown(left, false);
      WindowSetShown(right, false);
    } else {
      WindowSetShown(bg, true);
    }
    WindowSetShown(left, inventory->CanScrollBack());
    WindowSetShown(right, inventory->CanScrollForward());
    // The magic bag's text wins over the inventory's.
    if (tItemStrip* strip = AsItemStrip(FindChildWindow(name + "_strip"))) {
      strip->SetInventory(inventory);
      std::string text = strip->RefreshIcons();
      if (!text.empty()) itemText = text;
    }
  }
}

void TGame::RefreshHUD() {
  tGamestate& state = GetGamestate();
  WindowSetShown(FindChildWindow("bye"), ActiveSceneInConversation());
  WindowSetShown(FindChildWindow("return"), state.Get("canreturnfromscene") != 0);

  std::string itemText;
  RefreshBags(itemText);
  if (!ActiveSceneHasFollowClicksActor()) itemText.clear();
  SetRootText("inv_desc", itemText.empty() ? GetDefaultInventoryText() : itemText);

  const int score = state.Get(tGamestate::kScore);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d", score);
  SetRootText("score_text", buf);
  SetRootText("rank_text", MainSceneText(GetRankList().GetRankDesc(score)));
  SetRootText("task_text",
              MainSceneText("tasklabel") + " " + MainSceneText(state.GetString("update_task_text_value")));
}
