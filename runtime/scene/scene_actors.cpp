// Spawning actors from spec tables, and the scene's actor list.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/lua_values.h"
#include "framework/lua_obj.h"
#include "framework/script_error.h"
#include "platform/lua_values.h"
#include "runtime/actor/actor.h"
#include "runtime/scene/scene.h"

namespace {

// Spec keys copied into the actor table, in this order.
const char* const kCopiedKeys[] = {"point_at_name", "point_at_color", "point_at_color_outline", "point_at_fn",
                                   "point_at",      "on_collide",     "on_arrive",              "on_use_inv",
                                   "on_misuse_inv", "on_hit_edge",    "on_click",               "on_release",
                                   "cantuse"};

// "anim": one file name, or a list read up to its first empty entry.
void RegisterAnims(tGirl& actor, zuLuaTable& table) {
  table.PushField("anim");
  zuLuaState& S = table.GetLua();
  std::vector<std::string> files;
  if (S.GetType(-1) == LUA_TSTRING) {
    files.push_back(S.ToString(-1));
  } else if (S.IsTable(-1)) {
    for (int i = 1;; ++i) {
      engine::LuaGetIndex(S.GetState(), -1, i);
      std::string f = S.ToString(-1);
      S.Pop(1);
      if (f.empty()) break;
      files.push_back(f);
    }
  }
  S.Pop(1);
  for (const std::string& f : files) actor.RegisterAnimFile(f);
}

// The scene table keeps its own fields: an actor may not take the name of one
// of them or of a scene method, or scripts could no longer reach the scene.
bool IsReservedName(zuLuaTable& sceneTable, const std::string& actorName) {
  if (actorName == "this" || actorName == "mesh") return true;
  zuLuaState& S = sceneTable.GetLua();
  sceneTable.Push();
  if (!lua_getmetatable(S.GetState(), -1)) S.PushNil();
  bool reserved = false;
  if (S.IsTable(-1)) {
    lua_getfield(S.GetState(), -1, "__index");
    if (S.IsTable(-1)) {
      S.PushString(actorName);
      lua_rawget(S.GetState(), -2);
      reserved = !S.IsNil(-1);
      S.Pop(1);
    }
    S.Pop(1);
  }
  S.Pop(2);
  return reserved;
}

}  // namespace

tGirl* tScene::Spawn(zuLuaState& caller, const zuVec2& position) {
  if (!lua.IsValid() || !zuLuaState::SameGlobalState(caller.GetState(), lua.GetState())) {
    caller.Pop(1);
    GlobalLuaError("Spawn", "Actors can only be spawned from their scene's own scripts");
    return nullptr;
  }
  // 1-2. The actor, owned by this scene.
  SetActorOrderDirty();
  actors.push_back(tGirl::Create(lua));
  tGirl* actor = actors.back().get();
  actor->SetScene(this);
  actor->SetPosition(position);

  // 3. Its thread holds the actor table; the spec moves over from the caller.
  lua_State* T = actor->CreateThread();
  zuLuaState thread(T);
  actor->GetTable()->PushTo(thread);
  lua_xmove(caller.GetState(), T, 1);
  zuLuaTable spec(T, "lActorSpec");

  // 4. The name, reported when missing.
  std::string actorName = spec.GetString("name");
  actor->SetName(actorName);
  if (actorName.empty()) {
    char text[64];
    std::snprintf(text, sizeof text, "No name provided for actor #%d", static_cast<int>(actors.size()));
    ReportScriptError(lua, "Spawn", text);
  }

  // 5-9. Graphics.
  RegisterAnims(*actor, spec);
  std::string image = spec.GetString("image");
  if (std::unique_ptr<zuLuaTable> gfx = spec.GetTable("gfx")) {
    RegisterAnims(*actor, *gfx);
    image = gfx->GetString("image");
  }
  if (!actor->animEntries.empty()) actor->SetupAnimSprite();
  actor->LoadImage(image);

  // 10-11. Zone and hotspot.
  std::string halo = spec.GetString("halo");
  if (!halo.empty()) actor->LoadZone(halo);
  spec.PushField("hotspot");
  zuLuaState& S = spec.GetLua();
  if (S.IsTable(-1)) {
    actor->SetHotspot(zuVec2(engine::LuaReadPoint(S.GetState(), -1)));
  } else if (S.GetType(-1) == LUA_TSTRING) {
    if (tMesh* zone = actor->GetZone()) actor->SetHotspot(zone->LookupVertByLabel(S.ToString(-1)));
  }
  S.Pop(1);

  // 12-13. The name again, and the actor's place in the scene table.
  actorName = spec.GetString("name");
  actor->SetName(actorName);
  actor->GetTable()->SetString("name", actorName);
  if (zuLuaTable* sceneTable = GetTable()) {
    if (IsReservedName(*sceneTable, actorName)) {
      ReportScriptError(caller, "Spawn", "Actor name '" + actorName + "' is taken by the scene itself");
    } else {
      if (sceneTable->HasField(actorName.c_str()))
        ReportScriptError(caller, "Attempt to spawn duplicate actor", actorName);
      sceneTable->SetField(actorName.c_str(), *actor->GetTable());
    }
  }

  // 14-15. The spec and the handlers it names.
  actor->GetTable()->SetField("actorspec", spec);
  for (const char* key : kCopiedKeys) {
    std::unique_ptr<zuLuaObj> value = spec.GetObj(key);
    actor->GetTable()->SetField(key, *value);
  }

  // 16. The command starts at once, with the actor table, up to its first yield.
  spec.PushField("command");
  if (S.IsFunction(-1)) {
    lua_xmove(S.GetState(), T, 1);
    lua_insert(T, -2);
    actor->ResumeHelper(1);
  } else {
    S.Pop(1);
    lua_pop(T, 1);  // the actor table
  }
  return actor;
}

int tScene::LuaSpawn(zuLuaState& L) {
  if (!L.IsTable(-1)) return 0;
  tGirl* actor = Spawn(L, zuVec2(0, 0));
  if (!actor || !actor->GetTable()) return 0;
  actor->GetTable()->PushTo(L);
  return 1;
}

tGirl* tScene::FindActor(const std::string& actorName) const {
  for (const auto& a : actors)
    if (a && a->GetName() == actorName) return a.get();
  return nullptr;
}

bool tScene::OwnsActor(const tGirl* actor) const {
  if (!actor) return false;
  for (const auto& a : actors)
    if (a.get() == actor) return true;
  return false;
}

tGirl* tScene::ActorFromScript(lua_State* L, int idx) const {
  void* p = nullptr;
  if (lua_type(L, idx) == LUA_TTABLE) {
    engine::LuaGetField(L, idx, "this");
    if (lua_type(L, -1) == LUA_TLIGHTUSERDATA) p = lua_touserdata(L, -1);
    lua_pop(L, 1);
  } else if (lua_type(L, idx) == LUA_TLIGHTUSERDATA) {
    p = lua_touserdata(L, idx);
  }
  // Compared by address only: a pointer from a script is never dereferenced unless it is ours.
  for (const auto& a : actors)
    if (a && static_cast<void*>(static_cast<baseObj*>(a.get())) == p) return a.get();
  return nullptr;
}

void tScene::ForgetActor(const tGirl* actor) {
  if (conversationActor == actor) conversationActor = nullptr;
  if (cameraFollowActor == actor) cameraFollowActor = nullptr;
  if (pointedAtActor == actor) {
    // Its name must not stay under the pointer: the step after this update
    // points again at whatever is there now (with an item in use, its text
    // is composed anew, so the pointing item goes too).
    pointedAtActor = nullptr;
    pointingItem = nullptr;
    SetPointingRefreshRequested(true);
  }
}

void tScene::DumpActors() {
  for (auto& a : actors) a.reset();
  actors.clear();
  conversationActor = nullptr;
  cameraFollowActor = nullptr;
  pointedAtActor = nullptr;
}

void tScene::SortActors() {
  if (!actorOrderDirty) return;
  auto depth = [](const std::unique_ptr<tGirl>& a) { return a ? a->depthValue : 0; };
  std::stable_sort(actors.begin(), actors.end(),
                   [&](const std::unique_ptr<tGirl>& a, const std::unique_ptr<tGirl>& b) { return depth(a) > depth(b); });
  actorOrderDirty = false;
}

namespace {
// Twice the area below which a triangle is a line or a point to stand on.
constexpr float kMinTwiceArea = 1e-6f;

// A ground that loads but has nothing to stand on leaves every actor stuck
// where it was spawned: the author is told once, when the scene loads it.
void ReportGroundWithoutArea(const tMesh& mesh, const std::string& path) {
  const std::vector<zuVec2>& v = mesh.GetVertices();
  for (const tMeshPoly& t : mesh.GetTriangles()) {
    const zuVec2 a = v[t.vertex[0]], b = v[t.vertex[1]], c = v[t.vertex[2]];
    if (std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) > kMinTwiceArea) return;
  }
  GlobalLuaError("LoadGround", path + (mesh.GetTriangles().empty() ? ": the walk mesh has no triangles"
                                                                    : ": every triangle of the walk mesh has no area") +
                                   "; nobody can walk in this scene");
}
}  // namespace

int tScene::LoadGround(const std::string& groundName) {
  const std::string path = ResolvePath(groundName + ".dcombo");
  const int result = ground.LoadDcombo(path);
  if (result == 0) ReportGroundWithoutArea(ground, path);
  return result;
}

void tScene::ZapZone(const std::string& zoneName) {
  for (auto it = zones.begin(); it != zones.end(); ++it) {
    if (*it && (*it)->GetName() == zoneName) {
      zones.erase(it);
      return;
    }
  }
}
