/*
 * Builds one particle effect from the layout style after the window's children exist, then draws
 * it in a 2D block with draw parameters of its own.
 */
#include "runtime/fx/fx_window.h"

#include "platform/render/render_scopes.h"
#include "platform/window/window_style.h"
#include "runtime/fx/fx_sprite.h"

TFXWindow::TFXWindow() = default;
TFXWindow::~TFXWindow() = default;

std::unique_ptr<engine::TWindow> TFXWindow::Create() { return std::make_unique<TFXWindow>(); }

void TFXWindow::PostChildrenInit(engine::TWindowStyle& style) {
  TWindow::PostChildrenInit(style);
  fx = CreateFx(0, style.GetString("fx"));
  fx->offset = {static_cast<float>(style.GetNumber("posx", 0)), static_cast<float>(style.GetNumber("posy", 0)), 0};
  drawParams.SetPosition(static_cast<float>(style.GetNumber("locx", 0)), static_cast<float>(style.GetNumber("locy", 0)),
                         0);
}

void TFXWindow::Draw() {
  // fx stays null until PostChildrenInit has run.
  if (!fx) return;
  engine::TBegin2d block;
  if (block) fx->Draw(drawParams, -1);
}
