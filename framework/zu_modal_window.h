#pragma once
// zuModalWindow: the modal that scripts push with "PushModal". It understands
// "startclose" (slide the child "transition" out, then close) and "quickclose"
// (close at once) by driving its transition window.
#include <memory>
#include <string>

#include "platform/window/modal_window.h"

class zuLuaState;

// What the modal base asks of its child "transition": to slide out and then
// close the modal, or to close it at the next step without sliding. The window
// answers for itself; a child of that name that does not is no transition, and
// the modal closes as it would without one.
class tModalTransition {
 public:
  virtual void SlideOutAndClose() = 0;
  virtual void CloseAtNextStep() = 0;

 protected:
  ~tModalTransition() = default;
};

class zuModalWindow : public engine::TModalWindow {
 public:
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "zuModalWindow"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || TModalWindow::IsKindOf(id); }

  bool OnMessage(const engine::TMessage& message) override;

 private:
  tModalTransition* Transition();
};

// A new zuModalWindow of that name pushed as the top modal; answers its id string.
std::string PushModal(const std::string& name);
// The global "PushModal".
void RegisterModalBindings(zuLuaState& L);
