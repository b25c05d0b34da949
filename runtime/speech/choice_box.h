#pragma once
// What the choice handler asks of the game screen's "CHOICEBOX" window: it
// slides in to offer the answers and out once one is chosen. The sliding
// panel window of the front end answers it.
namespace engine {
class TWindow;
}

class tChoiceBox {
 public:
  virtual void SlideIn() = 0;
  virtual void SlideOut() = 0;

 protected:
  ~tChoiceBox() = default;
};

// The window as a choice box, or null when it is another kind.
tChoiceBox* AsChoiceBox(engine::TWindow* w);
