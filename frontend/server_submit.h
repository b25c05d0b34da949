#pragma once
// TServerSubmit ("SubmitWindow"): sends the current player's best unsent score,
// or the earned medals, to the online score service. The dialog's script gets
// its starting values from GetLuaServerSubmitSetupVars, calls SubmitToServer,
// and learns the outcome from "gReturnValue" once the dialog closes.
// A remembered login is handed to the script without its secret.
#include <memory>
#include <string>

#include "platform/window/window.h"

class zuLuaState;

class TServerSubmit : public engine::TWindow {
 public:
  static constexpr int kPollMs = 20;

  TServerSubmit();
  ~TServerSubmit() override;
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "TServerSubmit"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

  bool OnMessage(const engine::TMessage& message) override;
  bool OnTaskAnimate() override;

  // The window type "SubmitWindow" and the global "GetLuaServerSubmitSetupVars";
  // start-up calls it once, after the game's window types.
  static void Register();
  // Lua text that sets gNameEdit, gAccountEdit, gPassEdit, gRemember,
  // gMedalsMode and (for a score) gEligibleScore; every text is an escaped literal.
  static std::string GetLuaServerSubmitSetupVars(bool medals);

  void SubmitToServer(const std::string& name, const std::string& account, const std::string& password,
                      bool remember, bool medals);
  void SwitchModes(bool submitting);

 private:
  engine::TWindow* Child(const char* name) const { return FindChildWindow(name, -1); }
};

// Test-script functions that stand a scripted score service in for the network
// one (registered only while a test script runs).
void RegisterHiscoreTestService();

// The global "GetLuaServerSubmitSetupVars".
void RegisterServerSubmitBindings(zuLuaState& L);
