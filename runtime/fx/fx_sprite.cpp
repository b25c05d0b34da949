#include "runtime/fx/fx_sprite.h"

#include <algorithm>
#include <unordered_set>

#include "platform/fx/particle_system.h"
#include "platform/log.h"
#include "platform/lua_values.h"
#include "platform/platform.h"

namespace {

// A script that spawns itself at load would nest for ever; no real effect
// comes near this many generations at once.
constexpr int kMaxSpawnNesting = 16;

int g_spawnNesting = 0;
struct NestingScope {
  NestingScope() { ++g_spawnNesting; }
  ~NestingScope() { --g_spawnNesting; }
  NestingScope(const NestingScope&) = delete;
  NestingScope& operator=(const NestingScope&) = delete;
};
TFxSpriteAnimTask* g_fxTask = nullptr;

// Never torn down: an effect held by something that outlives the statics
// (a window freed at exit) still finds it.
std::unordered_set<const TFxSprite*>& LiveEffects() {
  static auto* live = new std::unordered_set<const TFxSprite*>();
  return *live;
}

bool PushVec2(lua_State* L, engine::TVec2 v) {
  lua_pushnumber(L, v.x);
  lua_pushnumber(L, v.y);
  return true;
}

// The closure behind a script's "CreateFx": upvalue 1 names the effect.
int LuaCreateFx(lua_State* L) {
  TFxSprite* self = TFxSprite::FromScriptPointer(lua_touserdata(L, lua_upvalueindex(1)));
  return self ? self->SpawnChild(L) : 0;
}

float NumberField(lua_State* L, int t, const char* key) {
  engine::LuaGetField(L, t, key);
  float v = lua_isnumber(L, -1) ? static_cast<float>(lua_tonumber(L, -1)) : 0.0f;
  lua_pop(L, 1);
  return v;
}

}  // namespace

bool TEmitterLocus::Evaluate(lua_State* L) { return PushVec2(L, value); }
bool TEmitterUp::Evaluate(lua_State* L) { return PushVec2(L, value); }

TFxSprite::TFxSprite(int layer) : TSprite(layer), system(std::make_unique<engine::TLuaParticleSystem>()) {
  LiveEffects().insert(this);
}

TFxSprite::~TFxSprite() {
  LiveEffects().erase(this);
  system.reset();  // its script may still name the functions below
}

TFxSprite* TFxSprite::FromScriptPointer(void* p) {
  auto* fx = static_cast<TFxSprite*>(p);
  return p && LiveEffects().count(fx) ? fx : nullptr;
}

bool TFxSprite::Load(const std::string& path, TFxSpriteSet* set, bool restart) {
  if (restart) {
    drawn = false;
    system->Reset();
  }
  if (path.empty()) return true;
  system->AddParticleFunction("dLocus", &locus);
  system->AddParticleFunction("dUp", &up);
  if (!system->Load(path)) return false;  // the particle system logged why
  spec = path;
  if (!set) set = &GetFxAnimTask()->sprites;
  set->insert(SharedFx());
  return true;
}

void TFxSprite::Step(int ms) {
  if (drawn) system->Update(static_cast<float>(ms));
}

bool TFxSprite::IsDone() const { return system->IsDone(); }

void TFxSprite::Draw(const engine::TDrawParams& parent, int depth) {
  if (!IsVisible()) return;
  const engine::TDrawParams m = Combine(GetDrawParams(), parent);
  locus.value = m.transform.GetTranslation();
  up.value = {m.transform.m[1][0], -m.transform.m[1][1]};
  drawn = true;
  // Children below the particles (negative layers), then ours, then the rest.
  // A child's draw may change the list (an effect removing itself): walk a copy.
  const auto children = SortedChildren();
  const int childDepth = depth < 0 ? -1 : depth - 1;
  size_t i = 0;
  if (depth != 0)
    for (; i < children.size() && children[i]->GetLayer() < 0; ++i) children[i]->Draw(m, childDepth);
  if (GetTexture()) DrawSelf(m);
  system->Draw(offset.x, offset.y, offset.z);
  if (depth != 0)
    for (; i < children.size(); ++i) children[i]->Draw(m, childDepth);
}

int TFxSprite::SpawnChild(lua_State* L) {
  lua_getglobal(L, "gParent");
  TFxSprite* parent = FromScriptPointer(lua_touserdata(L, -1));
  lua_pop(L, 1);
  // A script that set gParent to something that is no live effect spawns under itself.
  if (!parent) parent = this;

  float x = 0, y = 0;
  int layer = 0;
  std::string childSpec;
  if (lua_istable(L, 1)) {
    x = NumberField(L, 1, "x");
    y = NumberField(L, 1, "y");
    layer = engine::LuaNumberToInt(NumberField(L, 1, "layer"));
    engine::LuaGetField(L, 1, "spec");
    if (lua_type(L, -1) == LUA_TSTRING) childSpec = lua_tostring(L, -1);
    lua_pop(L, 1);
  }
  // No spec: an empty child, not the folder itself.
  if (!folder.empty() && !childSpec.empty()) childSpec = folder + "/" + childSpec;

  if (g_spawnNesting >= kMaxSpawnNesting) {
    engine::Log("CreateFx: %s: effects nested more than %d deep; %s is not created", spec.c_str(), kMaxSpawnNesting,
                childSpec.c_str());
    return 0;
  }
  std::shared_ptr<TFxSprite> keepParent = parent->SharedFx();
  std::shared_ptr<TFxSprite> child;
  {
    NestingScope nested;  // a Lua error raised below unwinds through here
    child = CreateFx(layer, childSpec);
  }
  child->GetDrawParams().SetPosition(x, y, 1);
  keepParent->AddChild(child);
  return 0;
}

std::shared_ptr<TFxSprite> CreateFx(int layer, const std::string& path) {
  auto fx = std::make_shared<TFxSprite>(layer);
  lua_State* L = fx->system->GetLuaState();
  lua_pushlightuserdata(L, fx.get());
  lua_pushcclosure(L, &LuaCreateFx, 1);
  lua_setglobal(L, "CreateFx");
  fx->folder = path.substr(0, path.find('/'));
  lua_pushlightuserdata(L, fx.get());
  lua_setglobal(L, "gParent");
  if (!path.empty()) fx->Load(path, nullptr, false);
  return fx;
}

// --- the shared task -----------------------------------------------------------

TFxSpriteAnimTask::TFxSpriteAnimTask() { lastTime = Now(); }

TFxSpriteAnimTask::~TFxSpriteAnimTask() {
  if (g_fxTask == this) g_fxTask = nullptr;
}

bool TFxSpriteAnimTask::DoTask() {
  const int64_t now = Now();
  const int steps = static_cast<int>(std::clamp<int64_t>((now - lastTime) / kStepMs, 0, kMaxSteps));
  // A step may load new effects (a script's CreateFx): set iterators stay valid.
  for (auto it = sprites.begin(); it != sprites.end();) {
    std::shared_ptr<TFxSprite> fx = it->lock();
    if (!fx || fx->IsDone()) {
      if (fx && fx->GetParent()) fx->RemoveFromParent();
      it = sprites.erase(it);
      continue;
    }
    for (int k = 0; k < steps; ++k) fx->Step(kStepMs);
    ++it;
  }
  lastTime = now;
  if (!sprites.empty()) return true;
  // Cleared now, not when the platform deletes us: an effect loaded later in
  // this frame must get a task that will run.
  if (g_fxTask == this) g_fxTask = nullptr;
  return false;
}

TFxSpriteAnimTask* GetFxAnimTask() {
  if (g_fxTask) return g_fxTask;
  auto task = std::make_unique<TFxSpriteAnimTask>();
  task->SetPeriod(TFxSpriteAnimTask::kPeriodMs, engine::TAnimTask::kModeNoCatchUp);
  g_fxTask = task.get();
  engine::TPlatform::GetInstance()->AddAnimTask(task.release(), true);  // the platform owns it from here
  return g_fxTask;
}

TFxSpriteAnimTask* PeekFxAnimTask() { return g_fxTask; }
