#pragma once
// A scene with a ground mesh and actors for walking and pointing tests. The
// virtual clock moves 16 ms per step, so actors finish turning as in play.
#include <string>

#include "platform/clock.h"
#include "runtime/scene_fixture.h"
#include "tools/meshc/dcombo_json.h"

namespace garvo_test {

// 300 x 300 with a hole from (100, 120) to (200, 180).
inline const char* kRoomWithHole =
    "{ \"version\": 2,"
    "  \"vertices\": [[0,0],[300,0],[300,300],[0,300],[100,120],[200,120],[200,180],[100,180]],"
    "  \"vertex_labels\": {\"door_a\": 0, \"door_b\": 2},"
    "  \"triangles\": [{\"v\":[0,1,5], \"depth\":10}, {\"v\":[0,5,4], \"depth\":10},"
    "                {\"v\":[1,2,6], \"depth\":20}, {\"v\":[1,6,5], \"depth\":20},"
    "                {\"v\":[2,3,7], \"depth\":30}, {\"v\":[2,7,6], \"depth\":30},"
    "                {\"v\":[3,0,4], \"depth\":40}, {\"v\":[3,4,7], \"depth\":40}] }";

// One triangle with a long diagonal edge from (997, 3) to (3, 613).
inline const char* kDiagonalRoom =
    "{ \"version\": 2, \"vertices\": [[3,3],[997,3],[3,613]], \"triangles\": [{\"v\":[0,1,2], \"depth\":5}] }";

// A zone 40 x 40 around its actor, with its walk-to point 30 below.
inline const char* kBoxZone =
    "{ \"version\": 2, \"vertices\": [[-20,-20],[20,-20],[20,20],[-20,20],[0,30]],"
    "  \"vertex_labels\": {\"walkto\": 4},"
    "  \"triangles\": [{\"v\":[0,1,2]}, {\"v\":[0,2,3]}] }";

class WalkTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    engine::UseVirtualTime(true);
    engine::SetVirtualTime(0);
  }
  void TearDown() override {
    SceneTest::TearDown();
    engine::UseVirtualTime(false);
  }

  // Compiles a mesh source into "quest/<name>.dcombo".
  void WriteMesh(const std::string& name, const std::string& json) {
    meshc::Source s;
    std::string error;
    ASSERT_TRUE(meshc::FromJson(json, s, error)) << error;
    content.Write("quest/" + name + ".dcombo", meshc::Encode(s));
  }

  // One game step of every actor, 16 ms apart.
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      engine::AdvanceVirtualTime(16);
      Step();
    }
  }
  // Steps until the actor stands at its target with nothing named left, at most max steps.
  int WalkUntilArrived(tGirl& a, int max) {
    for (int i = 1; i <= max; ++i) {
      Tick();
      if (a.AtTarget() && a.walkTargetActor.empty()) return i;
    }
    return -1;
  }
  tGirl& Actor(const char* name) {
    tGirl* a = scene->FindActor(name);
    EXPECT_NE(a, nullptr) << name;
    return *a;
  }
};

}  // namespace garvo_test
