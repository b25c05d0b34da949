/*
 * Steps a particle effect from an animation timer and draws it at a fixed point. Only the timer
 * advances the effect, so extra draws do not speed it up.
 */
#include "frontend/menu_party.h"

#include "platform/clock.h"
#include "platform/render/renderer.h"
#include "platform/window/modal_window.h"
#include "platform/window/window_style.h"

tMenuParty::tMenuParty() = default;
tMenuParty::~tMenuParty() = default;

std::unique_ptr<engine::TWindow> tMenuParty::Create() { return std::make_unique<tMenuParty>(); }

// Without a modal or its clock the time stays 0, so each step has zero length and the effect
// stands still.
int32_t tMenuParty::ModalTime() const {
  engine::TModalWindow* modal = GetModalParent();
  return modal && modal->GetClock() ? modal->GetClock()->GetTime() : 0;
}

void tMenuParty::Init(engine::TWindowStyle& style) {
  TWindow::Init(style);
  mX = static_cast<float>(style.GetNumber("px", 0));
  mY = static_cast<float>(style.GetNumber("py", 0));
  mZ = 0;
  // A missing file leaves an effect that never shows; the window still steps and draws.
  mParticles.Load(style.GetString("file", ""));
  // Taken before the timer starts; with the clock at 5000, the first step would otherwise be 5000
  // long.
  mLastTime = ModalTime();
  StartAnimTimer(20, 1);
}

bool tMenuParty::OnTaskAnimate() {
  const int32_t now = ModalTime();
  mParticles.Update(static_cast<float>(now - mLastTime));
  mLastTime = now;
  return true;
}

void tMenuParty::Draw() {
  engine::TRenderer* renderer = engine::TRenderer::GetInstance();
  // Returns before End2d when Begin2d fails, so the two calls stay paired.
  if (!renderer || !renderer->Begin2d()) return;
  mParticles.Draw(mX, mY, mZ);
  renderer->End2d();
}
