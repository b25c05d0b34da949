#pragma once
// TGame: the window of the game screen. Its 20 ms timer becomes whole 16 ms
// game steps (HUD refresh, then the active scene's update); it hands pointer
// input to the scene, takes the game screen's keys (pause, arrows for the
// scripts, hotspot highlight, cheat toggles) and opens the pause menu and the
// movie window. Layouts build it by the type name "TGame".
#include <cstdint>
#include <memory>
#include <string>

#include "framework/zu_window.h"
#include "platform/tasks.h"

class tGlobalFlashScreen;

// Rebuilds the scenes' textures after the renderer lost them (on the
// platform's texture-reset list while the game screen lives).
class tTRLTask : public engine::TTask {
 public:
  bool DoTask() override;
};

class TGame : public zuWindow {
 public:
  TGame();
  ~TGame() override;

  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "TGame"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || zuWindow::IsKindOf(id); }

  void Init(engine::TWindowStyle& style) override;
  void PostChildrenInit(engine::TWindowStyle& style) override;
  void Draw() override;
  bool OnTaskAnimate() override;
  bool OnMouseDown(engine::TPoint p) override;
  bool OnMouseUp(engine::TPoint p) override;
  bool OnMouseMove(engine::TPoint p) override;
  bool OnMouseLeave() override;
  bool OnExtendedMouseEvent(int code, engine::TPoint p) override;
  bool OnKeyDown(int key) override;
  bool OnKeyUp(int key) override;

  // One 16 ms game step.
  void Tick();

  void OpenPauseMenu();
  void OpenFlashWindow();
  void CloseFlashWindow();
  // "quit" and "quit_last"; anything else is ignored.
  void SendGameMessage(const std::string& message);

  // Places the HUD windows at the HUD offset (on the game screen, or the
  // window manager's root when there is none).
  static void LayoutHUD();

  engine::TWindow* GetDiaryButton() const { return FromId(mDiaryButton); }
  engine::TWindow* GetDiaryImage() const { return FromId(mDiaryImage); }
  uint32_t GetLast() const { return mLast; }

  static constexpr const char* kPauseMenuText = "EnterPause(true); DoModal('scripts/pause.lua'); ExitPause();";
  static constexpr const char* kOpenFlashText = "EnterPause(false); DoModal('scripts/flashwindow.lua'); ExitPause();";
  static constexpr const char* kCloseFlashText = "PopModal('flashwindow'); ExitPause();";

 private:
  void RunInWindow(const char* text);
  void RefreshHUD();
  void RefreshBags(std::string& itemText);
  uint32_t AnimClockTime() const;

  // Held by id: a layout script may take either window away.
  uint32_t mDiaryButton = 0;
  uint32_t mDiaryImage = 0;
  tTRLTask mTask;
  uint32_t mLast = 0;
};

// The window under the pointer is the game screen, the sub-scene window or the over-HUD window.
bool IsPointerOverScenes();
// IsAnyActorWaitingForClick: the active scene has an actor waiting for ON_CLICK.
bool IsAnyActorWaitingForClick();
// The window manager redraws at the next frame.
void InvalidateScreen();
// The movie overlay's question, answered by the game screen while one is open
// (connected at start-up).
const tGlobalFlashScreen& GameScreenForMovies();
