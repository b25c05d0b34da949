/*
 * Registers the built-in window classes with the manager, pairing each type name with the static
 * Create function that builds it.
 */
#include "platform/window/button.h"
#include "platform/window/image_window.h"
#include "platform/window/layered_window.h"
#include "platform/window/modal_window.h"
#include "platform/window/slider.h"
#include "platform/window/text.h"
#include "platform/window/text_edit.h"
#include "platform/window/window_manager.h"
#include "platform/window/window_service.h"

namespace engine {

// The string is the key for FindWindowType, not the class name: "Button" creates a TButton, while
// the slider is registered as "TSlider".
void RegisterEngineWindowTypes(TWindowManager& wm) {
  wm.AddWindowType("Window", &TWindow::Create);
  wm.AddWindowType("ModalWindow", &TModalWindow::Create);
  wm.AddWindowType("Text", &TText::Create);
  wm.AddWindowType("Button", &TButton::Create);
  wm.AddWindowType("Image", &TImage::Create);
  wm.AddWindowType("LayeredWindow", &TLayeredWindow::Create);
  wm.AddWindowType("TSlider", &TSlider::Create);
  wm.AddWindowType("TextEdit", &TTextEdit::Create);
}

}  // namespace engine
