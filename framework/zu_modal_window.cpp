/*
 * Turns the two close messages into calls on the child transition and leaves other messages to
 * TModalWindow. PushModal builds such a modal at full screen size and gives it to the window
 * manager.
 */
#include "framework/zu_modal_window.h"

#include "platform/window/window_manager.h"

std::unique_ptr<engine::TWindow> zuModalWindow::Create() { return std::make_unique<zuModalWindow>(); }

tModalTransition* zuModalWindow::Transition() {
  return dynamic_cast<tModalTransition*>(FindChildWindow("transition"));
}

bool zuModalWindow::OnMessage(const engine::TMessage& m) {
  if (m.name == "quickclose") {
    if (tModalTransition* t = Transition()) {
      t->CloseAtNextStep();
      return true;
    }
    // Unlike startclose, which sends its own close message, a quickclose without a transition is
    // left to the base class.
    return TModalWindow::OnMessage(m);
  }
  if (m.name == "startclose") {
    if (tModalTransition* t = Transition()) {
      t->SlideOutAndClose();
      return true;
    }
    // Nothing to slide out: the same close message the slide would end with.
    BubbleMessage(engine::TMessage(engine::kMsgClose, "", GetId(), 0));
    return true;
  }
  return TModalWindow::OnMessage(m);
}

std::string PushModal(const std::string& name) {
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  if (!wm) return "";
  auto modal = std::make_unique<zuModalWindow>();
  modal->SetName(name);
  modal->SetSize(engine::kScreenWidth, engine::kScreenHeight);
  // Ownership passes to the manager here, so only the returned pointer may be used afterwards; a
  // null one gives an empty id.
  engine::TModalWindow* pushed = wm->PushModal(std::move(modal));
  return pushed ? pushed->GetIdString() : "";
}
