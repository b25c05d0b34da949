#pragma once
// TMainMenu: the main menu screen. Its layout and script make the buttons; the
// window itself keeps the menu music going, times the menu for the play
// metrics, writes the welcome line with the current player's name and shows
// only the buttons that make sense (no player: no change-player, load, log or
// resume; no saved game: no load or log).
#include <memory>
#include <string>

#include "platform/window/window.h"

class TMainMenu : public engine::TWindow {
 public:
  static constexpr const char* kMenuMusic = "audio/music/mainmenumusic";
  static constexpr const char* kMenuMusicIntro = "audio/music/mainmenumusic_intro";

  TMainMenu();
  ~TMainMenu() override;
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "TMainMenu"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

  void PostChildrenInit(engine::TWindowStyle& style) override;
  void PostDraw() override {}

  // Also the script global of the same name (bound to the menu built last).
  void SetWelcomeName();
  void SetChildVisible(const std::string& name, bool visible);
};
