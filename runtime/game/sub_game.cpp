#include "runtime/game/sub_game.h"

#include "framework/window_helpers.h"
#include "platform/render/render_scopes.h"
#include "platform/window/draw.h"
#include "runtime/game/game_screen.h"
#include "runtime/game/pause.h"
#include "runtime/scene/scene.h"

namespace {
constexpr int kTimerPeriodMs = 20;
}

std::unique_ptr<engine::TWindow> tSubGame::Create() { return std::make_unique<tSubGame>(); }

void tSubGame::Init(engine::TWindowStyle& style) {
  zuWindow::Init(style);
  StartAnimTimer(kTimerPeriodMs, engine::TAnimTask::kModeNoCatchUp);
}

void tSubGame::Draw() {
  tScene* sub = GetSubScene();
  if (!sub) return;
  // The sub-scene's rectangle is in screen points; the window's in its parent's.
  engine::TPoint at = PointFromVec2(sub->screenPosition);
  engine::TPoint origin = GetParent() ? GetParent()->ClientToScreen({0, 0}) : engine::TPoint{0, 0};
  MoveTo(at.x - origin.x, at.y - origin.y);
  const engine::TPoint size = PointFromVec2(sub->screenSize);
  SetSize(size.x, size.y);
  engine::TWindowClip clip(GetScreenRect(), false);
  if (clip.IsEmpty()) return;
  engine::TBegin2d scope;
  if (scope) sub->Draw();
}

bool tSubGame::IsSteppedByGameScreen() const {
  TGame* game = GetGameScreen();
  return game && game->GetModalParent() == GetModalParent();
}

bool tSubGame::OnTaskAnimate() {
  // Once per call, no 16 ms step loop; but never beside the game screen's own
  // steps, which drive the sub-scene while the two share a layer.
  if (tScene* sub = GetSubScene(); sub && !IsSteppedByGameScreen()) sub->Update();
  return true;
}

bool tSubGame::OnMouseDown(engine::TPoint p) {
  tScene* sub = GetSubScene();
  return sub ? sub->OnLeftDown(ClientToScreen(p)) : false;
}

bool tSubGame::OnMouseMove(engine::TPoint p) {
  tScene* sub = GetSubScene();
  if (!sub) return false;
  // The window it covers heard of the pointer leaving and let go of the hover;
  // without taking it here the close-up would never show what it points at.
  SetHoverWindow(this);
  return sub->OnMouseMove(ClientToScreen(p));
}
