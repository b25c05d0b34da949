#pragma once
// tScene: the room the player is in. It holds its strings, its own Lua state
// (the shared script, then the scene script), background layers and atlases,
// the walk mesh ("ground"), its actors and the camera. Loading a scene by name
// replaces everything the object held; the object itself lives for the run.
#include <memory>
#include <string>
#include <vector>

#include "framework/base_obj.h"
#include "platform/lua_values.h"
#include "framework/lua_state.h"
#include "framework/vec2.h"
#include "platform/render/draw_params.h"
#include "platform/string_table.h"
#include "platform/types.h"
#include "runtime/actor/actor.h"
#include "runtime/speech/choice_handler.h"
#include "runtime/game/dialog_request.h"
#include "runtime/mesh/mesh.h"
#include "runtime/scene/scene_timed.h"
#include "runtime/speech/speech_style.h"

namespace engine {
class TAnimatedSprite;
class TSprite;
class TScript;
class TTextLayout;
class TAnimatedTexture;
}  // namespace engine
class tGirl;
class tTiledImage;
struct tInventoryItem;
class zuLuaTable;
class tAtlasImageSource;
class tMetricsSceneName;

class tScene : public baseObj {
 public:
  tScene();
  ~tScene() override;

  static ScriptClassDescriptor& Descriptor();

  // Loading and unloading (scene_load.cpp). The flag is not used.
  bool LoadSceneByName(const std::string& sceneName, bool flag = false);
  void DumpScene();

  // Spawning and the actor list (scene_actors.cpp).
  tGirl* Spawn(zuLuaState& caller, const zuVec2& position);
  int LuaSpawn(zuLuaState& L);  // script "Spawn": spawns at (0, 0), answers the actor table
  tGirl* FindActor(const std::string& actorName) const;
  // The actor a script value names: an actor table of this scene (its "this"),
  // or a light userdata that is one of this scene's actors; otherwise null.
  tGirl* ActorFromScript(lua_State* L, int idx) const;
  bool OwnsActor(const tGirl* actor) const;
  void DumpActors();
  void SortActors();
  void SetActorOrderDirty() { actorOrderDirty = true; }
  void SetFollowActor(tGirl* actor) { cameraFollowActor = actor; }
  tGirl* GetFollowActor() const { return cameraFollowActor; }
  const std::vector<std::unique_ptr<tGirl>>& GetActors() const { return actors; }
  // Forgets every pointer to an actor that is about to be deleted.
  void ForgetActor(const tGirl* actor);

  // Mouse input, pointing and the cursor (scene_input.cpp, scene_float_text.cpp).
  bool OnLeftDown(engine::TPoint p);
  bool OnLeftUp(engine::TPoint p);
  bool OnMouseMove(engine::TPoint p);
  void RefreshPointing();
  void UpdateCursor();
  void SetActiveCursor();
  void SetInactiveCursor();
  void UpdatePointing(const zuVec2& p);
  void ClearPointing();
  tGirl* PickActor(const zuVec2& screenPoint);
  tGirl* PickWorldActor(const zuVec2& worldPoint);
  zuVec2 ScreenToWorld(const zuVec2& p) const { return p + GetCameraPosition(); }
  bool HasFollowClicksActor() const;
  bool HasActorWaitingForClick() const;
  // Colours are optional: null takes the scene's style.
  void SetFloatText(const std::string& text, float x, float y, const engine::TFloatColor* color,
                    const engine::TFloatColor* outline);
  void PositionFloatText(float x, float y);
  void RefreshFloatText();
  void DeleteFloatText();
  // The text the pointer shows now, without its style tags (empty when none).
  const std::string& GetFloatTextString() const { return floatTextString; }
  // The pointing text of an actor with a table: its name, or the item-use text.
  void ComposePointingText(tGirl& actor, const tInventoryItem* item, float x, float y);

  // Texts of the scene's own table (text_lookup.cpp).
  std::string LookupString(const std::string& label) const;
  std::string LookupStringOrKey(const std::string& label) const;
  int GrabSpeechLine(zuLuaState& L);
  int GrabString(zuLuaState& L);
  int GrabFormattedString(zuLuaState& L);

  int LoadGround(const std::string& groundName);
  engine::LuaResultCode LuaLoadGround(const std::string& groundName) { return {LoadGround(groundName)}; }
  bool IsSubScene() const;
  void ZapZone(const std::string& zoneName);
  std::string ResolvePath(const std::string& path) const { return ResolvePathIn(folder, path); }
  // The same rule for a scene folder before the scene holds it.
  static std::string ResolvePathIn(const std::string& folder, const std::string& path);
  void SetFolder(const std::string& f) { folder = f; }
  const std::string& GetFolder() const { return folder; }
  const std::string& GetName() const { return name; }

  // State the actors' resume test reads.
  bool IsBGConversationAborted() const { return bgConversationAborted; }
  void AbortBGConversation(bool on) { bgConversationAborted = on; }
  bool IsFadeDone() const;
  zuVec2 GetCameraPosition() const;
  int LoadAtlas(const std::string& atlasName);  // 0 loaded, 1 not
  float ComputeRoomScale(float y) const;
  float ComputeRoomScaleX(float x) const;
  void ResetDrawEnvSlide();

  tMesh& GetGround() { return ground; }
  zuLuaState& GetLua() { return lua; }
  engine::TStringTable& GetStrings() { return strings; }
  bool IsMainScene() const;

  // The step, the requests scripts leave for it, and chaining (scene_update.cpp).
  void Update();
  // The update's actor phase: every actor's step, expired actors removed.
  void StepActors();
  // Clears the scene table's field of the actor's name while it holds that actor's table.
  void UnbindActorName(tGirl& actor);
  void DoPopup(const std::string& gfx, const std::string& title, const std::string& body, bool pause);
  void DoSurvey(const std::string& gfx, const std::string& title, const std::string& body, bool pause);
  void DoYesNo(const std::string& title, const std::string& body, const std::string& yeslabel,
               const std::string& nolabel, bool pause);
  void GameOver() { closeTopModalPending = true; }
  void ChainTo(const std::string& sceneName) { chainToName = sceneName; }
  // The chain step for a target whose script compiles.
  void ChainToLoadable(const std::string& target);
  void ChainToSubScene(const std::string& sceneName) { subSceneName = sceneName; }
  void ReturnFromScene();
  void PauseGame();
  void QuitGame();
  void QuitToLastMenu();
  void SetMusicVolumeCurrent(float v) { musicVolume.SetCurrent(v); }
  void SetMusicVolumeTarget(float v) { musicVolume.SetTarget(v); }
  void SetMusicVolumeSpeed(float v) { musicVolume.SetSpeed(v); }
  bool IsMusicVolumeFadeDone() const { return musicVolume.IsDone(); }

  // The scene script's own handlers (scene_handlers.cpp).
  void OnAlternateClick(const zuVec2& point);
  void OnExitPause();
  void OnKey(int code);

  // Drawing, camera, layers and lightmap (scene_draw.cpp, scene_camera.cpp, scene_layers.cpp).
  void Draw();
  void DrawOverHud();
  void RebuildTextures();
  void RefreshSprites();  // every actor's sprites, once per engine loop
  void ComputeSlideTransform();
  void StepFade();
  void DrawFade();
  void FollowCamera();
  void SetCameraPosition(float x, float y);
  void SetCameraPositionV(const zuVec2& p) { SetCameraPosition(p.x, p.y); }
  int LuaSetCameraFollowActor(zuLuaState& L);
  void SetCameraMargin(const zuVec2& m) { camera.margin = m; }
  zuVec2 GetCameraMargin() const { return camera.margin; }
  void SetScreenSize(const zuVec2& s) { screenSize = s; }
  void SetScreenPosition(const zuVec2& p) { screenPosition = p; }
  zuVec2 WorldToScreen(const zuVec2& p) const;
  static int MapLayerNumber(int number);
  bool AddLayer(const std::string& path, int layerNumber, int blend);
  bool HasAtlasFrame(const std::string& frameName) const;
  bool ApplyAtlasFrame(engine::TAnimatedSprite& sprite, const std::string& frameName);
  int LoadLightmap(const std::string& lightmapName);  // 0 loaded, 1 not
  engine::LuaResultCode LuaLoadLightmap(const std::string& n) { return {LoadLightmap(n)}; }
  engine::LuaResultCode LuaLoadAtlas(const std::string& n) { return {LoadAtlas(n)}; }
  uint32_t LightmapAt(float x, float y) const;
  void SetRoomScale(float y0, float y1, float scale0, float scale1);
  void SetRoomScaleX(float x0, float x1, float scale0, float scale1);
  void SetFadeColor(float r, float g, float b, float a);
  void SetFadeTarget(float r, float g, float b, float a);
  void SetFadeColorC(const engine::TFloatColor& c) { fade.color = c; }
  void SetFadeTargetC(const engine::TFloatColor& c) { fade.target = c; }
  void SetFadeSpeed(float s) { fade.speed = s; }
  void SetFadeOverHud(bool on) { fade.overHud = on; }
  void SetDrawEnvSlidePos(float v) { slide.value = v; }
  void SetDrawEnvSlideSpeed(float s) { slide.speed = s; }
  bool IsDrawEnvSlideDone() const { return slide.IsDone(); }

  // Script-only members (scene_script.cpp).
  void AdjustBGVoxAlpha(float a);
  zuVec2 GetClickedAtWorld() const { return clickedAtWorld; }
  zuVec2 GetClickedAtScreen() const { return clickedAtScreen; }
  zuVec2 GetCursorPos() const { return cursorPosition; }
  void SetTextBounds(const engine::TIntRect& r) { textBounds = r; }
  void SetTextBoundsXY(int x, int y) { SetTextBoundsLTRB(x, y, x, y); }
  // Margins inside the scene's screen rectangle (its screen position and size
  // at the time of the call).
  void SetTextBoundsLTRB(int left, int top, int right, int bottom);
  engine::TIntRect GetTextBounds() const { return textBounds; }
  void SetMode(int m) { mode = m; }
  int GetMode() const { return mode; }
  void DoInvAdd(const std::string& itemKey, int bag);
  void DisplayFlash(const std::string& movie);
  int ConversationMode(zuLuaState& L);
  void SignalConversationActor();

  // Speech style (scene_speech.cpp): "SetSaySpec" replaces the scene's and the
  // choice box's style, "ModifySaySpec" edits the scene's own.
  int SetSaySpec(zuLuaState& L);
  int ModifySaySpec(zuLuaState& L);
  bool IsCoveredBySubScene() const;
  void CreateChoiceText(const std::vector<std::string>& list) { choices.CreateChoiceText(list); }
  bool ChoicesDone() const { return choices.IsEmpty(); }
  void ClearChoices() { choices.Close(); }
  void TellChoicesConversationMode(bool on) { choices.SetConversationMode(on); }

  // Fields, in their declared order.
  tChoiceHandler choices;
  bool popupPending = false;
  bool surveyPending = false;
  bool yesNoPending = false;
  tDialogRequest popupRequest;  // popup and survey share it
  tDialogRequest yesNoRequest;
  engine::TDrawParams layerDrawParams;
  tSlide slide;
  std::shared_ptr<engine::TSprite> overHudSprite;
  std::shared_ptr<engine::TSprite> screenSprite;
  std::shared_ptr<engine::TSprite> worldSprite;
  std::string chainToName;
  std::string subSceneName;
  bool conversationMode = false;
  bool bgConversationAborted = false;
  tGirl* conversationActor = nullptr;
  bool closeTopModalPending = false;
  std::string folder;
  std::string name;
  engine::TStringTable strings;
  bool actorOrderDirty = true;
  tMesh ground;
  std::vector<std::unique_ptr<tGirl>> actors;  // a deleted actor leaves a null slot
  std::vector<std::unique_ptr<tMesh>> zones;
  std::vector<std::unique_ptr<tTiledImage>> layers;
  std::unique_ptr<engine::TScript> script;
  zuLuaState lua;  // not owning: the script owns the state
  tGirl* cameraFollowActor = nullptr;
  tGirl* pointedAtActor = nullptr;
  const void* pointingItem = nullptr;
  engine::TIntRect worldExtent;
  engine::TIntRect textBounds{10, 10, 790, 590};
  tCamera camera;
  zuVec2 screenSize{800, 600};
  zuVec2 screenPosition;
  int mode = 0;
  std::unique_ptr<engine::TTextLayout> floatText;
  engine::TIntRect floatTextRect;
  std::string floatTextString;
  float roomScaleY[4] = {0, 600, 1, 1};
  float roomScaleX[4] = {0, 800, 1, 1};
  std::unique_ptr<uint32_t[]> lightmap;
  int lightmapWidth = 0;
  int lightmapHeight = 0;
  tSpeechSpec saySpec = SceneSpeechSpec();
  tFade fade;
  std::vector<std::shared_ptr<engine::TAnimatedTexture>> atlases;
  bool returning = false;
  tRamp musicVolume;
  zuVec2 clickedAtWorld;
  zuVec2 clickedAtScreen;
  zuVec2 cursorPosition;
};

// The background-voice text alpha the speech text drawing reads (process-wide).
float& BGVoxTextAlpha();

// Pointing helpers and the process-wide pointing state (scene_input.cpp).
bool IsItemInUse();
// "inv_use_string_a" (no actor name) or "inv_use_string_b" of the engine's table.
std::string ItemUseText(const tInventoryItem& item, const std::string& actorName);
bool IsCursorInactive();
// Moves rect inside bounds where it can (centred where it is too big).
void KeepRectInside(engine::TIntRect& rect, const engine::TIntRect& bounds);
// t[key] as a colour {a, r, g, b} (missing parts 0); false unless a table.
bool ReadPointColour(zuLuaTable& t, const char* key, engine::TFloatColor& out);
// The pointer and its nearest ground point, for the path debug view (screen coordinates).
const zuVec2* GetDebugLineEnds();

// A backslash followed by "n" becomes a line break.
std::string ExpandNewlines(const std::string& text);
// A label of the engine's global table.
std::string LookupGlobalString(const std::string& label);

// The process-wide scene pointers.
tScene*& GetMainScene();
tScene*& GetSubScene();
tScene* GetActiveScene();
// What a game step reads of the active scene.
bool ActiveSceneInConversation();
bool ActiveSceneHasFollowClicksActor();
bool ActiveSceneHasActorWaitingForClick();
// The active scene's part of a game step: its update, the pointing refresh,
// the cursor, and the hand-back of a sub-scene that is returning.
void StepActiveScene();
// The metrics' question, answered from the active scene (connected at start-up).
const tMetricsSceneName& ActiveSceneNameForMetrics();
// The atlas images' question: frames from the main scene's atlases, placed at
// the HUD offset (connected at start-up).
const tAtlasImageSource& AtlasImageSourceForScenes();

// The strings every scene starts from: the start-up table plus
// "quest/strings_shared.xml", read at the first scene load of the run.
engine::TStringTable& GetSharedStrings();
bool SharedStringsLoaded();

// The script file of a scene: its folder and name from the scene list, or the
// name itself when the list does not hold it (a path to the script).
std::string SceneScriptPath(const std::string& sceneName);
// Whether a chain could load the scene: its script opens and compiles. False
// with the reason otherwise.
bool SceneScriptLoads(const std::string& sceneName, std::string& why);
// Runs one of a scene's script files once; a failure is reported from that run
// ("script load" or "script execute", with the Lua message).
bool RunSceneScriptFile(zuLuaState& L, const std::string& path);

// The "bg_image" and "atlas" forms of a scene spec, read from the value at idx:
// the layers (path, layer number, blend) and atlas names, in load order.
struct tLayerSpec {
  std::string path;
  int layer = 1;
  int blend = 0;
};
std::vector<tLayerSpec> ReadBgImageSpec(lua_State* L, int idx);
std::vector<std::string> ReadAtlasSpec(lua_State* L, int idx);
