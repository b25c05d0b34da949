#pragma once
// The player and scene choosers: they hand their lists to the front-end script
// (UpdatePlayerChoices, UpdateSceneList, defined by the content) and read the
// choice back from the numbered buttons "button0", "button1", ... below them.
// The start of a game (SetStartMode) and the jumps into listed scenes live here.
#include <memory>
#include <string>
#include <vector>

#include "platform/window/window.h"

class TChoosePlayer : public engine::TWindow {
 public:
  static constexpr int kMaxOffered = 10;

  TChoosePlayer();
  ~TChoosePlayer() override;
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "TChoosePlayer"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

  void PostChildrenInit(engine::TWindowStyle& style) override;

  void SetPlayerChoices();
  int GetCurrentSelectedUser() const;
  std::string GetSelectedPlayerName() const;
};

class TChooseScene : public engine::TWindow {
 public:
  TChooseScene();
  ~TChooseScene() override;
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "TChooseScene"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

  void PostChildrenInit(engine::TWindowStyle& style) override;

  void UpdateSceneList();
  int GetCurrentSelectedScene() const;

  // False for an index outside the scene list, or when the scene did not load.
  static bool JumpToSceneIndex(int index);
  static bool StartAtScene(int index);
  static bool JumpToActivity(const std::string& name);
};

// The list text handed to the script: "{" then each name as an escaped Lua
// literal followed by ",", then "}".
std::string LuaNameList(const std::vector<std::string>& names);

// The profile's SetStartMode: STARTMODE NEW, LOAD, RESUME or ACTIVITY.
bool SetStartMode(int mode);
