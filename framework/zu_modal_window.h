#pragma once
// zuModalWindow: the modal that scripts push with "PushModal". It understands
// "startclose" (slide the child "transition" out, then close) and "quickclose"
// (close at once) by driving its transition window.
#include <memory>
#include <string>

#include "platform/window/modal_window.h"

class zuLuaState;

class zuModalWindow : public engine::TModalWindow {
 public:
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "zuModalWindow"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || TModalWindow::IsKindOf(id); }

  bool OnMessage(const engine::TMessage& message) override;
};

// A new zuModalWindow of that name pushed as the top modal; answers its id string.
std::string PushModal(const std::string& name);
// Registers the global "PushModal" on the state.
void RegisterPushModal(zuLuaState& L);
