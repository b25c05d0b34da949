#pragma once
// A scene with its three sprite roots on the headless renderer, without a
// scene script: tests place layers and actors by hand and draw frames.
#include <memory>
#include <string>
#include <vector>

#include "framework/asset_cache.h"
#include "platform/render/sprite.h"
#include "platform/render_fixture.h"
#include "runtime/actor/actor.h"
#include "runtime/scene/scene.h"
#include "runtime/session.h"

namespace garvo_test {

class SceneDrawTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    ClearAssetCache();  // names repeat across tests with other pixels
    ASSERT_TRUE(StartRender());
    NewGameSession();
    scene = std::make_unique<tScene>();
    GetMainScene() = scene.get();
    scene->worldSprite = engine::TSprite::Create(0);
    scene->screenSprite = engine::TSprite::Create(0);
    scene->overHudSprite = engine::TSprite::Create(0);
    scene->SetFolder("quest/");
    scene->fade.color = engine::TFloatColor{0, 0, 0, 0};  // a fresh scene starts under an opaque fade
  }
  void TearDown() override {
    scene.reset();
    EndGameSession();
    ClearAssetCache();
    RenderTest::TearDown();
  }

  tGirl* AddActor(const zuVec2& at = zuVec2(0, 0)) {
    scene->actors.push_back(std::make_unique<tGirl>());
    tGirl* a = scene->actors.back().get();
    a->SetScene(scene.get());
    a->JumpToPoint(at);  // standing: target and waypoint where it is
    return a;
  }

  // "quest/<name>.xml" with one frame per animation (a w x h block of the
  // animation's own colour, placed with its top-left at the actor's point)
  // over a sheet of its own.
  struct Anim {
    std::string name;
    uint32_t argb = 0xffffffffu;
    bool loop = true;
  };
  void WriteAnims(const std::string& name, const std::vector<Anim>& anims, int w = 8, int h = 8) {
    const int n = static_cast<int>(anims.size());
    WritePng("quest/" + name + "_sheet.png", w * n, h, [&](int x, int) { return anims[static_cast<size_t>(x / w)].argb; });
    std::string xml = "<animation image=\"quest/" + name + "_sheet\">\n";
    for (int i = 0; i < n; ++i)
      xml += "<frame name=\"f" + std::to_string(i) + "\" x=\"" + std::to_string(i * w) + "\" y=\"0\" w=\"" +
             std::to_string(w) + "\" h=\"" + std::to_string(h) + "\" ox=\"0\" oy=\"0\"/>\n";
    for (int i = 0; i < n; ++i)
      xml += "<anim name=\"" + anims[static_cast<size_t>(i)].name + "\" ms=\"100\" loop=\"" +
             (anims[static_cast<size_t>(i)].loop ? "1" : "0") + "\" frames=\"f" + std::to_string(i) + "\"/>\n";
    xml += "</animation>\n";
    content.Write("quest/" + name + ".xml", xml);
  }

  void DrawScene() {
    DrawFrame([this] { scene->Draw(); });
  }

  std::unique_ptr<tScene> scene;
};

}  // namespace garvo_test
