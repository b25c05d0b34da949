// Facing: eight octants plus NONE. Screen y grows downwards, so N is up.
// Actors turn one octant per 100 ms of walk-clock time, the shorter way round.
#include <cmath>

#include "framework/vocabulary.h"
#include "platform/clock.h"
#include "runtime/actor/actor.h"
#include "framework/game_clocks.h"
#include "runtime/scene/scene.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr uint32_t kTurnPeriodMs = 100;

bool IsDir(int dir) { return dir >= static_cast<int>(DIR::N) && dir <= static_cast<int>(DIR::NW); }

// One octant from current toward desired, the shorter way round; half a turn goes
// up the octant numbers when desired is the higher, down otherwise.
int OctantToward(int current, int desired) {
  int diff = desired - current;
  if (diff > 4) diff -= 8;
  if (diff < -4) diff += 8;
  if (diff > 0) return current == 8 ? 1 : current + 1;
  return current == 1 ? 8 : current - 1;
}

}  // namespace

float HeadingOf(const zuVec2& v) { return std::atan2(v.y, -v.x); }

int AngleToDir(float angle) {
  using D = DIR;
  static const D kTable[9] = {D::E, D::NE, D::N, D::NW, D::W, D::SW, D::S, D::SE, D::E};
  float t = angle + kPi + kPi / 8.0f;
  if (t >= kTwoPi) t -= kTwoPi;
  t = ClampFloat(0.0f, t, kTwoPi);
  int i = static_cast<int>(t * 8.0f / kTwoPi);
  if (i < 0) i = 0;
  if (i > 8) i = 8;
  return static_cast<int>(kTable[i]);
}

int Facing4(int dir) {
  switch (static_cast<DIR>(dir)) {
    case DIR::NE:
    case DIR::E:
    case DIR::SE:
      return static_cast<int>(DIR::E);
    case DIR::S:
      return static_cast<int>(DIR::S);
    case DIR::SW:
    case DIR::W:
    case DIR::NW:
      return static_cast<int>(DIR::W);
    default:
      return static_cast<int>(DIR::N);
  }
}

int MirrorDirVertical(int dir) {
  static const int kMap[9] = {0, 5, 4, 3, 2, 1, 8, 7, 6};
  return dir >= 0 && dir <= 8 ? kMap[dir] : dir;
}

int MirrorDirHorizontal(int dir) {
  static const int kMap[9] = {0, 1, 8, 7, 6, 5, 4, 3, 2};
  return dir >= 0 && dir <= 8 ? kMap[dir] : dir;
}

void tGirl::Face(int dir) {
  // NONE or a value outside the octants would spin the actor for ever: it
  // stops turning where it stands instead.
  desiredFacing = IsDir(dir) ? dir : currentFacing;
}

void tGirl::SetFacing(int dir) {
  if (dir == currentFacing) return;
  currentFacing = dir;
  ChooseAnim();
}

void tGirl::FaceNow(int dir) {
  Face(dir);
  if (IsDir(dir)) SetFacing(dir);
}

void tGirl::SetDesiredAngle(float a) {
  if (a != desiredAngle) desiredAngle = a;
}

void tGirl::FaceActor(tGirl* other) {
  if (!other) return;
  zuVec2 look = other->position;
  zuVec2 offset;
  if (other->GetZoneVertex("lookat", &offset)) look += offset;
  zuVec2 d = look - position;
  float heading = HeadingOf(d);
  Face(AngleToDir(heading));
  SetDesiredAngle(heading);
}

int tGirl::LuaFaceActor(zuLuaState& L) {
  if (scene) FaceActor(scene->ActorFromScript(L.GetState(), 2));
  return 0;
}

int tGirl::GetCurFacing4() const { return Facing4(currentFacing); }

void tGirl::TurnStep() {
  if (desiredFacing == currentFacing) return;
  uint32_t now = static_cast<uint32_t>(GetWalkClock()->GetTime());
  if (now < nextTurnTime) return;
  if (currentFacing == static_cast<int>(DIR::NONE)) {
    SetFacing(desiredFacing);
    return;
  }
  nextTurnTime = now + kTurnPeriodMs;
  SetFacing(OctantToward(currentFacing, desiredFacing));
}
