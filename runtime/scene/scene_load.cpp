// Loading a scene by name, and unloading it. A load always dumps first, so a
// scene holds at most one room at a time.
#include <vector>

#include "framework/asset_cache.h"
#include "framework/lua_obj.h"
#include "framework/metrics.h"
#include "framework/script_error.h"
#include "framework/sfx_manager.h"
#include "framework/tiled_image.h"
#include "runtime/state/scene_list.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/lua_sandbox.h"
#include "platform/lua_values.h"
#include "platform/platform.h"
#include "platform/render/animated_texture.h"
#include "platform/render/sprite.h"
#include "platform/render/text_layout.h"
#include "platform/script.h"
#include "platform/sound/sound_prefetch.h"
#include "runtime/state/gamestate.h"
#include "runtime/scene/lua_environment.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_prefetch.h"
#include "runtime/session.h"

namespace {

// Takes a scene from a name to a running room and back to empty. LoadSceneByName clears the old
// room with DumpScene, builds string tables and sprite roots, starts a fresh Lua state, runs the
// shared script and the room's own, then turns the scene_spec table they leave into atlases,
// layers, lightmap, ground and actors. The Read functions turn the loose forms a spec may use into
// plain lists, and SceneScriptLoads tests a script in a state of its own. A false answer after the
// dump leaves the scene partly built, with the old room already gone.
const char* const kSharedStringsFile = "quest/strings_shared.xml";
const char* const kHudAtlas = "quest/hud/pieces.xml";
const char* const kSharedScript = "quest/shared.lua";

void LoadSharedStringsOnce() {
  tGameSession& session = GameSession();
  if (session.sharedStringsLoaded) return;
  engine::TPlatform* platform = engine::TPlatform::GetInstance();
  engine::TStringTable* startup = platform ? platform->GetStringTable() : nullptr;
  // Starts from a copy of the platform's table, so the shared file adds to the copy and the
  // platform's own stays as it was.
  session.sharedStrings = startup ? *startup : engine::TStringTable();
  session.sharedStrings.Load(kSharedStringsFile);
  session.sharedStringsLoaded = true;  // once per run, whatever the load answered
}

}  // namespace

engine::TStringTable& GetSharedStrings() { return GameSession().sharedStrings; }
bool SharedStringsLoaded() { return GameSession().sharedStringsLoaded; }

// A lone string is one picture on layer 1. In a table a string takes its index as layer and a
// sub-table names its own: {"a", {"b", -1, blend = 2}} gives a on layer 1 with blend 0, and b on
// layer -1, which AddLayer maps to 600, with blend 2.
std::vector<tLayerSpec> ReadBgImageSpec(lua_State* L, int idx) {
  std::vector<tLayerSpec> out;
  zuLuaState S(L);
  if (S.GetType(idx) == LUA_TSTRING) {
    out.push_back({S.ToString(idx), 1, 0});
    return out;
  }
  if (!S.IsTable(idx)) return out;
  for (int i = 1;; ++i) {
    engine::LuaGetIndex(L, idx, i);
    if (S.GetType(-1) == LUA_TSTRING) {
      out.push_back({S.ToString(-1), i, 0});
    } else if (S.IsTable(-1)) {
      engine::LuaGetIndex(L, -1, 1);
      std::string path = S.ToString(-1);
      engine::LuaGetIndex(L, -2, 2);
      int layer = S.ToInteger(-1);
      engine::LuaGetField(L, -3, "blend");
      int blend = S.IsNil(-1) ? 0 : S.ToInteger(-1);
      S.Pop(3);
      if (path.empty()) {
        S.Pop(1);
        break;
      }
      out.push_back({path, layer, blend});
    } else {
      S.Pop(1);
      break;
    }
    // The stack must be level again before the next turn, because idx may be -1.
    S.Pop(1);
  }
  return out;
}

// Unlike the background list, this one goes by the table's length and passes over entries that are
// empty or not strings instead of stopping at them.
std::vector<std::string> ReadAtlasSpec(lua_State* L, int idx) {
  std::vector<std::string> out;
  zuLuaState S(L);
  if (S.GetType(idx) == LUA_TSTRING) {
    if (!S.ToString(idx).empty()) out.push_back(S.ToString(idx));
  } else if (S.IsTable(idx)) {
    int n = static_cast<int>(S.ObjLen(idx));
    for (int i = 1; i <= n; ++i) {
      engine::LuaGetIndex(L, idx, i);
      std::string s = S.GetType(-1) == LUA_TSTRING ? S.ToString(-1) : std::string();
      S.Pop(1);
      if (!s.empty()) out.push_back(s);
    }
  }
  return out;
}

// Folder and name are joined with nothing between, so "quest/a/" and "b" give "quest/a/b.lua" and
// the folder needs its closing slash. A name not in the list is taken as the path itself.
std::string SceneScriptPath(const std::string& sceneName) {
  const tSceneListEntry* entry = FindSceneListEntry(sceneName);
  return entry ? entry->folder + entry->name + ".lua" : sceneName;
}

// Reads and compiles the script without running it, so true does not promise that it runs or sets
// a scene_spec. On success why is left unwritten.
bool SceneScriptLoads(const std::string& sceneName, std::string& why) {
  if (sceneName.empty()) {
    why = "no scene name";
    return false;
  }
  const std::string path = SceneScriptPath(sceneName);
  std::string text;
  if (!engine::ReadWholeFile(path, text)) {
    why = path + ": cannot open the file";
    return false;
  }
  // Compiled apart, so that nothing of it reaches the room that is still running.
  lua_State* L = engine::NewContentLuaState();
  if (!L) {
    why = "no memory for a script state";
    return false;
  }
  const std::string chunk = "@" + path;
  const bool ok = engine::LoadContentChunk(L, text.data(), text.size(), chunk.c_str()) == 0;
  if (!ok) why = lua_isstring(L, -1) ? lua_tostring(L, -1) : path + ": cannot be compiled";
  engine::CloseContentLuaState(L);
  return ok;
}

bool RunSceneScriptFile(zuLuaState& L, const std::string& path) {
  std::string text;
  if (!engine::ReadWholeFile(path, text)) {
    GlobalLuaError("script load", path + ": cannot open the file");
    return false;
  }
  const std::string chunkName = "@" + path;
  if (L.LoadBuffer(text.data(), text.size(), chunkName.c_str()) != 0) {
    GlobalLuaError("script load", L.ToString(-1));
    L.Pop(1);
    return false;
  }
  if (L.PCall(0, 0, 0) != 0) {
    GlobalLuaError("script execute", L.ToString(-1));
    L.Pop(1);
    return false;
  }
  return true;
}

// sceneName is read again after DumpScene, so it must not refer to a string the dump clears, such
// as name, chainToName or subSceneName.
bool tScene::LoadSceneByName(const std::string& sceneName, bool /*flag*/) {
  // Without a name there is no script or strings file to look for: say so once, and keep the room.
  if (sceneName.empty()) {
    engine::Log("tScene::LoadSceneByName: no scene name; nothing is loaded");
    return false;
  }
  tAssetCache::GetInstance().NextGeneration();
  const tSceneListEntry* entry = FindSceneListEntry(sceneName);
  const bool listed = entry != nullptr;
  const std::string listedFolder = listed ? entry->folder : std::string();
  const std::string scriptPath = SceneScriptPath(sceneName);
  // The HUD's sheet decodes on the job pool while the last room goes; the spec's
  // pictures once the scripts have run. What is not asked for is dropped at the end.
  engine::DropPrefetchedSounds();  // the last room's, not played
  tScenePrefetch ahead(listed ? listedFolder : GetFolder());
  ahead.Asset(kHudAtlas);

  DumpScene();
  if (tSFXManager* sfx = tSFXManager::Peek()) sfx->FlushVoxCache();
  ResetDrawEnvSlide();
  name = sceneName;
  if (listed) SetFolder(listedFolder);
  std::string stringsFile = ResolvePath("strings_" + sceneName + ".xml");
  LoadSharedStringsOnce();
  strings = GetSharedStrings();
  strings.Load(stringsFile);
  strings.SetQuiet(true);

  GetGamestate().Set("canreturnfromscene", 0);
  tMetrics::BeginScene();
  camera = tCamera{};
  overHudSprite = engine::TSprite::Create(0);
  screenSprite = engine::TSprite::Create(0);
  // The roots exist before the spec is read, since AddLayer hangs its pictures under worldSprite.
  worldSprite = engine::TSprite::Create(0);
  LoadAtlas(kHudAtlas);

  script = std::make_unique<engine::TScript>();
  lua.Attach(script->GetLuaState(), false);
  lua_State* L = lua.GetState();
  lua_pushcfunction(L, luaopen_math);
  lua_call(L, 0, 0);
  PrepareLuaEnvironment(lua);

  // The shared script goes first so that the room's script can use the globals it sets.
  if (!RunSceneScriptFile(lua, kSharedScript)) return false;
  if (!RunSceneScriptFile(lua, scriptPath)) return false;
  lua.GetGlobal("scene_spec");
  if (!lua.IsTable(-1)) {
    lua.Pop(1);
    GlobalLuaError("script load", scriptPath + ": the script sets no scene_spec table; the scene has nothing in it");
    return false;
  }
  // Needs the table still on the stack, so it comes before spec takes it.
  ahead.FromSpec(L, -1);
  zuLuaTable spec(L, "lSceneSpec");  // takes the table off the stack

  // Reset before the layers load, because AddLayer just widens the extent.
  worldExtent = engine::TIntRect{};
  screenSize = zuVec2(800, 600);
  screenPosition = zuVec2(0, 0);

  spec.PushField("atlas");
  for (const std::string& a : ReadAtlasSpec(L, -1)) LoadAtlas(a);
  lua.Pop(1);
  spec.PushField("bg_image");
  for (const tLayerSpec& layer : ReadBgImageSpec(L, -1)) AddLayer(layer.path, layer.layer, layer.blend);
  lua.Pop(1);
  spec.PushField("lightmap");
  if (lua.GetType(-1) == LUA_TSTRING) LoadLightmap(lua.ToString(-1));
  lua.Pop(1);
  spec.PushField("ground");
  if (lua.GetType(-1) == LUA_TSTRING) LoadGround(lua.ToString(-1));
  lua.Pop(1);

  Bind(lua);
  GetTable()->Push();
  // Set after the scripts' top level ran and before the actors spawn, so the global is there for
  // the actors but not for that top-level code.
  lua.SetGlobal("scene");
  ground.Bind(lua);
  GetTable()->SetField("mesh", *ground.GetTable());

  if (std::unique_ptr<zuLuaTable> list = spec.GetTable("actorlist")) {
    int n = static_cast<int>(list->GetLength());
    for (int k = 1; k <= n; ++k) {
      list->PushElement(k);
      tGirl* actor = Spawn(lua, zuVec2(0, 0));
      // Only the first entry may become the followed actor, and only when the scripts chose none.
      if (k == 1 && !cameraFollowActor && actor) SetFollowActor(actor);
    }
  }
  return true;
}

void tScene::DumpScene() {
  // The name doubles as the sign that a room is loaded, so a second dump reports nothing.
  if (!name.empty()) {
    tMetrics::ReportSceneChange(name);
    name.clear();
  }
  popupPending = surveyPending = yesNoPending = false;
  // Requests of the room that goes must not act on the next one.
  chainToName.clear();
  subSceneName.clear();
  closeTopModalPending = false;
  mode = 0;

  layers.clear();
  ground.ReleaseTable();
  zones.clear();
  ground.Clear();

  // Actors go while the Lua state is still open, since they have tables in it; then the scene's
  // table and the wrapper are let go, and the script that holds the state goes last.
  DumpActors();
  // The pointing text and item belong to the room that is going.
  floatText.reset();
  pointingItem = nullptr;

  ReleaseTable();
  lua.Release();
  script.reset();

  // Dumping a scene that is not the main one leaves the sound alone, so what the main scene plays
  // goes on.
  if (IsMainScene()) {
    if (tSFXManager* sfx = tSFXManager::Peek()) {
      sfx->KillSFX();
      sfx->KillVox();
      sfx->KillBGVox();
    }
  }
  conversationMode = false;
  bgConversationAborted = false;
  floatText.reset();
  ClearChoices();
  roomScaleY[0] = 0, roomScaleY[1] = 600, roomScaleY[2] = 1, roomScaleY[3] = 1;
  roomScaleX[0] = 0, roomScaleX[1] = 800, roomScaleX[2] = 1, roomScaleX[3] = 1;
  lightmap.reset();
  lightmapWidth = lightmapHeight = 0;
  atlases.clear();
  camera = tCamera{};
  clickedAtWorld = zuVec2(0, 0);
  clickedAtScreen = zuVec2(0, 0);
}
