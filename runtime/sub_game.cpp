#include "runtime/sub_game.h"

#include "framework/window_helpers.h"
#include "platform/render/render_scopes.h"
#include "runtime/game_scene_calls.h"
#include "runtime/scene.h"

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
  engine::TPoint at = PointFromVec2(sub->screenPosition);
  MoveTo(at.x, at.y);
  SetSize(static_cast<int>(sub->screenSize.x), static_cast<int>(sub->screenSize.y));
  engine::TBegin2d scope;
  if (scope) DrawSubScene(*sub);
}

bool tSubGame::OnTaskAnimate() {
  // Once per call: no 16 ms step loop here.
  if (tScene* sub = GetSubScene()) sub->Update();
  return true;
}

bool tSubGame::OnMouseDown(engine::TPoint p) {
  tScene* sub = GetSubScene();
  return sub ? SubSceneLeftDown(*sub, p) : false;
}

bool tSubGame::OnMouseMove(engine::TPoint p) {
  tScene* sub = GetSubScene();
  if (!sub) return false;
  // The window it covers heard of the pointer leaving and let go of the hover;
  // without taking it here the close-up would never show what it points at.
  SetHoverWindow(this);
  return SubSceneMouseMove(*sub, p);
}
