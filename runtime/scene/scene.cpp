/*
 * Sets up and tears down a scene, finds the current one, and works out room scales and asset
 * paths. The main and sub pointers live in the game session and are handed out by reference, so
 * assigning through GetMainScene() changes the session. The sub-scene, while set, wins over the
 * main one as the active scene.
 */
#include "runtime/scene/scene.h"

#include <memory>
#include <vector>

#include "framework/asset_cache.h"
#include "framework/metrics.h"
#include "framework/script_class.h"
#include "framework/tiled_image.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/render/animated_texture.h"
#include "platform/render/sprite.h"
#include "platform/render/text_layout.h"
#include "platform/script.h"
#include "runtime/scene/scene_bindings.h"
#include "runtime/session.h"

namespace {

baseObj* CreateScene() {
  static auto* made = new std::vector<std::unique_ptr<tScene>>();  // never torn down, like its contents
  made->push_back(std::make_unique<tScene>());
  // The vector holds pointers, so its growth moves no scene and addresses given out earlier stay
  // valid.
  return made->back().get();
}

}  // namespace

tScene*& GetMainScene() { return GameSession().mainScene; }
tScene*& GetSubScene() { return GameSession().subScene; }
tScene* GetActiveScene() {
  tGameSession& session = GameSession();
  return session.subScene ? session.subScene : session.mainScene;
}

// The answer object stores no scene but looks it up on each call, so it may be connected before
// one exists.
const tMetricsSceneName& ActiveSceneNameForMetrics() {
  struct ActiveName final : tMetricsSceneName {
    std::string ActiveSceneName() const override {
      const tScene* s = GetActiveScene();
      return s ? s->GetName() : std::string();
    }
  };
  static const ActiveName answer;
  return answer;
}

ScriptClassDescriptor& tScene::Descriptor() {
  // Scripts that make a scene through "Factory" own nothing of it: it stays for the run.
  static ScriptClassDescriptor d{"tScene", 0, &CreateScene, &RegisterSceneMethods, &baseObj::Descriptor()};
  return d;
}

tScene::tScene() {
  SetClass(&Descriptor());
  ResetDrawEnvSlide();
  textBounds = engine::TIntRect{10, 10, engine::kScreenWidth - 10, engine::kScreenHeight - 10};
}

tScene::~tScene() {
  DumpScene();
  // Otherwise the session would keep a dangling pointer that GetActiveScene could return.
  if (GetMainScene() == this) GetMainScene() = nullptr;
  if (GetSubScene() == this) GetSubScene() = nullptr;
}

bool tScene::IsMainScene() const { return GetMainScene() == this; }

bool tScene::IsSubScene() const { return GetSubScene() == this; }

bool tScene::IsCoveredBySubScene() const {
  const tScene* sub = GetSubScene();
  return sub && sub != this;
}

void tScene::ResetDrawEnvSlide() { slide = tSlide{}; }

bool tScene::IsFadeDone() const { return fade.IsDone(); }

zuVec2 tScene::GetCameraPosition() const { return camera.View(); }

namespace {
float RoomScale(const float r[4], float v) {
  // Equal positions would divide by zero; t = 0 then picks r[2].
  float t = r[0] == r[1] ? 0.0f : (v - r[0]) / (r[1] - r[0]);
  float s = r[2] + (r[3] - r[2]) * t;
  // The scale may shrink as v grows, so the clamp limits are sorted first.
  float lo = r[2] < r[3] ? r[2] : r[3];
  float hi = r[2] < r[3] ? r[3] : r[2];
  return ClampFloat(lo, s, hi);
}
}  // namespace

float tScene::ComputeRoomScale(float y) const { return RoomScale(roomScaleY, y); }
float tScene::ComputeRoomScaleX(float x) const { return RoomScale(roomScaleX, x); }

int tScene::LoadAtlas(const std::string& atlasName) {
  const std::string path = ResolvePath(atlasName);
  std::shared_ptr<engine::TAnimatedTexture> atlas = tAssetCache::GetInstance().GetAnimation(path);
  if (!atlas) {
    // A damaged file was reported by its reader; a missing one (beside a sheet of the same name) by nobody.
    const std::string file = path.size() >= 4 && path.compare(path.size() - 4, 4, ".xml") == 0 ? path : path + ".xml";
    if (!engine::FileExists(file)) engine::Log("tScene::LoadAtlas: no atlas %s in scene %s", file.c_str(), name.c_str());
    return 1;
  }
  atlases.push_back(std::move(atlas));
  return 0;
}

// The folder is joined as it is, so it must bring its own trailing slash. With "rooms/", both
// "./a.png" and "a.png" give "rooms/a.png", while "gfx/a.png" stays unchanged.
std::string tScene::ResolvePathIn(const std::string& folder, const std::string& path) {
  if (path.rfind("./", 0) == 0) return folder + path.substr(2);
  if (path.find('/') == std::string::npos) return folder + path;
  return path;
}
