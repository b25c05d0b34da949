#pragma once
// tGirl: everything in a room that can be seen, clicked, talked to or walked
// to. Each actor has its own Lua table and Lua thread on its scene's state, a
// place on the ground, a facing, graphics, an optional zone mesh and a party
// effect. The scene owns its actors; the fields are open to the runtime's
// other parts (walking, drawing, speech), which work on them directly.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/base_obj.h"
#include "framework/lua_state.h"
#include "framework/vec2.h"
#include "platform/render/draw_params.h"
#include "platform/types.h"
#include "runtime/speech/speech_style.h"

namespace engine {
class TSprite;
class TAnimatedSprite;
class TTexture;
class TTextSprite;
class TLuaParticleSystem;
}  // namespace engine
class TFxSprite;
class TPartySprite;
class zuLuaObj;
class tScene;
class tMesh;

struct tAnimEntry {
  std::string animName;
  std::string fileName;
};

class tGirl : public baseObj {
 public:
  tGirl();
  ~tGirl() override;

  static ScriptClassDescriptor& Descriptor();
  // A default actor bound into L as an object of class "tGirl".
  static std::unique_ptr<tGirl> Create(zuLuaState& L);

  // Position and route
  // Placing an actor that stands at its target leaves it standing there; one
  // that is walking walks on to its target from the new place.
  void SetPosition(const zuVec2& p);
  void SetPositionXY(float x, float y) { SetPosition(zuVec2(x, y)); }
  zuVec2 GetPosition() const { return position; }
  void SetWalkTarget(const zuVec2& p, const std::string& actorName);
  void SetWaypoint(const zuVec2& p) { waypoint = p; }
  void JumpToPoint(const zuVec2& p);
  void JumpToPointX(float x) { JumpToPoint(zuVec2(x, position.y)); }
  void JumpToPointY(float y) { JumpToPoint(zuVec2(position.x, y)); }
  void JumpToNamedPoint(const std::string& label);
  bool AtTarget() const { return position == walkTarget; }
  zuVec2 GetScreenPosition() const;

  // Naming and ownership
  void SetName(const std::string& n) { name = n; }
  std::string GetName() const;
  std::string GetPolyName() const;
  void SetHotspot(const zuVec2& p) { hotspot = p; }
  zuVec2 GetHotspot() const { return hotspot; }
  void SetPointAtCursor(const std::string& c);
  std::string GetPointAtCursor() const { return pointAtCursor; }
  tScene* GetScene() const { return scene; }
  void SetScene(tScene* s) { scene = s; }

  // Zone ("halo")
  void SetZone(tMesh* mesh);  // takes ownership
  void DumpZone();
  tMesh* GetZone() const { return zone.get(); }
  void LoadZone(const std::string& zoneName);
  bool GetZoneWalkTo(zuVec2* out) const;
  zuVec2 GetZoneWalkToPoint() const;
  bool GetZoneVertex(const std::string& label, zuVec2* out) const;

  // Mode, state and flags
  void SetMode(int m);
  int GetMode() const { return mode; }
  void Expire() { expired = true; }
  bool IsExpired() const { return expired; }
  bool WasClicked() const { return wasClicked; }
  void AddFlag(int mask);
  void ClearFlag(int mask);
  bool TestFlag(int mask);
  bool TestGreyFlag();
  bool HasFlag(uint32_t mask) const { return (flags & mask) != 0; }  // native callers, no report

  // Looks
  void SetTint(const engine::TFloatColor& c) { tint = c; }
  engine::TFloatColor GetTint() const { return tint; }
  void SetAlpha(float a) { alpha = a; }
  float GetAlpha() const { return alpha; }
  void SetScale(float s) { scale = zuVec2(s, s); }
  void SetScaleXY(const zuVec2& s) { scale = s; }
  void SetScaleX(float s) { scale.x = s; }
  float GetScaleX() const { return scale.x; }
  void SetScaleY(float s) { scale.y = s; }
  float GetScaleY() const { return scale.y; }
  void SetShearX(float s) { shearX = s; }
  float GetShearX() const { return shearX; }
  void SetShearY(float s) { shearY = s; }
  float GetShearY() const { return shearY; }
  void SetRadians(float r) { rotation = r; }
  float GetRadians() const { return rotation; }
  void SetPolygon(const zuVec2& p1, const zuVec2& p2, const zuVec2& p3, const zuVec2& p4);

  // Walking speed and scales
  void SetWalkSpeed(float s) { walkSpeed = s < 0 ? 0.0f : s; }
  float GetBGScale() const;
  float GetWalkSpeed() const { return GetBGScale() * walkSpeed; }
  float GetAnimWalkSpeed() const;
  zuVec2 GetDrawScale() const;

  // Emotion (suffix of animation names)
  void SetEmotion(const std::string& e);
  std::string GetEmotion() const { return emotion; }
  void LastingEmotion() { emotionLasting = true; }
  void QuickEmotion() { emotionLasting = false; }
  void ClearEmotion();

  // Facing
  void Face(int dir);
  void SetFacing(int dir);
  void FaceNow(int dir);
  void SetDesiredAngle(float a);
  void FaceActor(tGirl* other);
  int LuaFaceActor(zuLuaState& L);  // the other actor as a table or pointer of this scene
  int GetCurFacing() const { return currentFacing; }
  int GetCurFacing4() const;
  bool IsFacingDone() const { return desiredFacing == currentFacing; }
  void TurnStep();

  // Animation map
  void RegisterAnimFile(const std::string& file);
  void DumpAnimFile(const std::string& file);
  // The map part of RegisterAnimFile: the asset's animation names, in its order.
  void MergeAnimEntries(const std::string& file, const std::vector<std::string>& animNames);
  const tAnimEntry* FindAnimEntry(const std::string& anim) const;
  bool IsAnimPlaying() const;

  // Thread and resuming (actor_thread.cpp)
  lua_State* CreateThread();
  void ResumeHelper(int nargs);
  void ResumeFailed(lua_State* T);  // reports the error on T's top and expires the actor
  // A yielded ON_OTHER_WALKTO's or ON_OTHER_ANIM's actor (a name, or a table with one) at i.
  void ReadOtherActorName(lua_State* T, int i);
  void Resume(int condition);
  int ResumeTest();
  void Step();
  void Signal();
  void SetDelay(int steps) { delayEndStep = engine::SaturatingAdd(stepCount, steps); }
  int StartProc(zuLuaState& L);
  int Spawn(zuLuaState& L);
  void RunPointAtHandler(bool entered);
  bool PushThreadHandler(const char* handler);
  void ExecuteHandler(int nargs);
  void OnRelease(const zuVec2& releasePoint);
  zuLuaState& GetThread() { return thread; }

  // Animation, images and drawing (actor_anim.cpp, actor_image.cpp, actor_draw.cpp).
  void ChooseAnim();
  // Tries the ten names of a state part in order; true when one played.
  bool PlayNamedFallbacks(const std::string& part);
  bool PlayAnim(const std::string& anim);
  bool PlayAnim_LL(const std::string& anim);
  void LoadAnimIntoSprite(const std::string& file);
  void SetupAnimSprite();
  void DropAnim();
  void SetMotion(int m);
  int GetMotion() const { return motion; }
  void StopMouth();
  void StopSpeech();
  // The timed end of the current line.
  void EndLineByTime();
  void LoadImage(const std::string& image);
  void DropImage();
  void TextToImage(int paddingX, int paddingY);
  void AltTextToImage();
  void RebuildTextures();
  zuVec2 GetImageSize() const;
  bool HasGraphics() const;
  void SetDepthValue(int value);
  int GetDepthValue() const { return depthValue; }
  void SetDepthMode(int mode);
  int GetDepthMode() const { return depthMode; }
  std::shared_ptr<engine::TSprite> GetParentLayer() const;
  void UpdateSprites();
  void AttachSpeech(const std::shared_ptr<engine::TSprite>& sprite);
  bool DrawSpeech();
  void DrawSpeechDebug();  // cheat view: the text's box and the line to the mouth
  // Links in the conversation actor's text follow the pointer (a screen point).
  void UpdateHoverLink(const zuVec2& point);
  virtual void DrawZone();

  // Walking, clicks and arrival (actor_walk.cpp, actor_click.cpp).
  void WalkStep();
  // The movement step: move on the ground, depth, arrival, collisions.
  void HandleArrivalAndCollisions();
  void PlanRoute();  // the path finder writes the next waypoint
  void Click(const zuVec2& screenPoint);
  int WalkTo(zuLuaState& L);    // an actor table, or a vertex label of the ground
  int WalkToXY(zuLuaState& L);  // x, y, or a point table
  void StopWalking();

  // Speech and choices (actor_speech.cpp).
  int SetSaySpec(zuLuaState& L);     // the style table's keys over the record defaults
  int ModifySaySpec(zuLuaState& L);  // the style table's keys over the current style
  void Say(const std::string& id, int duration);
  void SayRawEx(const std::string& text, int duration, bool background);
  void SayRaw(const std::string& text, int duration) { SayRawEx(text, duration, false); }
  void SayRawBG(const std::string& text, int duration) { SayRawEx(text, duration, true); }
  int OfferChoices(zuLuaState& L);
  void UpdateSpeechLinks(const zuVec2& screenPoint);  // hover state of the links in its speech text
  void DetachSpeechSprites();
  // Places the text and the bubble for this frame (mouth point, anchors, clamping, flips).
  void PlaceSpeech();
  void BuildBubble();

  // Party effects (actor_party.cpp).
  void LoadParty(const std::string& file);
  void LoadPartyDepth(const std::string& file, int depth);
  void LoadPartyContainer(const std::string& file);
  void DumpParty();
  bool IsPartyDone() const;
  void SetPartyOffset(const zuVec2& p) { partyOffset = p; }
  zuVec2 GetPartyOffset() const { return partyOffset; }
  // position + partyOffset scaled like the actor.
  zuVec2 GetPartyLocus() const;
  void PartyStep(int ms);
  void DrawParty();
  // The draw slot of the actor's TPolySprite.
  void DrawPolySprite(engine::TSprite& sprite, const engine::TDrawParams& parent, int depth);

  // Fields. The ones every game step reads come first and sit in the first
  // three cache lines of the (line-aligned) object: a room of a thousand
  // actors is stepped 50 times a second, and walking scattered fields made
  // the step wait on memory. The rest keep their declared order.
  tScene* scene = nullptr;
  zuLuaState thread;  // not owned: the table's "thread" field keeps it alive
  uint32_t waitMask = 0;
  int32_t delayEndStep = 0;
  int32_t stepCount = 0;
  int32_t speechEndStep = 0;
  int32_t mode = 0;
  uint32_t flags = 0;
  zuVec2 position;
  zuVec2 walkStep;
  zuVec2 waypoint;
  zuVec2 walkTarget;
  int32_t desiredFacing = 5;
  int32_t currentFacing = 5;
  int32_t polyIndex = -1;
  int32_t depthMode = -4;
  bool expired = false;
  bool wasClicked = false;
  bool enteredNewPoly = false;
  bool resuming = false;
  bool talkAnimActive = false;
  bool postAnimPending = false;
  bool walkByClick = false;
  // Ours: a thread that returned is never resumed again (its results would be called).
  bool threadFinished = false;
  // The ground's answer for the last point asked about; an actor standing still
  // asks about the same point every step.
  int collideResult = -1;
  zuVec2 collidePoint{0, 0};
  uint64_t collideRevision = 0;
  const tMesh* collideMesh = nullptr;
  std::unique_ptr<engine::TLuaParticleSystem> party;
  // Ours: the coroutine a StartProc replaced while it ran stays referenced
  // until its resume comes back.
  std::unique_ptr<zuLuaObj> heldOldThread;
  std::string walkTargetActor;

  bool backgroundLine = false;
  std::string otherActorName;
  uint32_t nextTurnTime = 0;
  bool hasTextImage = false;
  zuVec2 textImagePadding;
  std::string emotion;
  bool emotionLasting = false;
  float desiredAngle = 1.5707964f;
  zuVec2 hotspot;
  zuVec2 scale{1.0f, 1.0f};
  float alpha = 1.0f;
  engine::TFloatColor tint{1, 1, 1, 1};
  int32_t depthValue = 600;
  std::shared_ptr<engine::TSprite> imageSprite;
  std::shared_ptr<engine::TTexture> imageTexture;
  int32_t flipped = 0;
  float rotation = 0;
  float shearX = 0;
  float shearY = 0;
  zuVec2 polygon[4];
  std::vector<tAnimEntry> animEntries;
  std::shared_ptr<engine::TAnimatedSprite> animSprite;
  std::string animFile;
  int32_t bubbleSlot = 0;
  std::shared_ptr<engine::TSprite> bubbleSprite;
  std::shared_ptr<engine::TTextSprite> speechText;
  std::shared_ptr<engine::TTexture> altTextTexture;
  std::shared_ptr<engine::TSprite> altTextSprite;
  engine::TIntRect textBounds;
  zuVec2 mouthPoint;
  zuVec2 speechPosition;
  std::string name;
  std::unique_ptr<tMesh> zone;
  std::string pointAtCursor;
  tSpeechSpec saySpec = ActorSpeechSpec();
  int32_t motion = 2;
  float walkSpeed = 1.0f;
  std::shared_ptr<TPartySprite> partySprite;
  std::shared_ptr<TFxSprite> partyFx;
  int32_t partyDepth = 0;
  zuVec2 partyOffset;

  // Ours: the thread is anchored by the actor too, so a script that clears the
  // table's "thread" field cannot free it under us.
  std::unique_ptr<zuLuaObj> threadAnchor;

 private:
  void SetPartyFunctions() const;  // "dLocus" and "dScale" for this actor
  zuVec2 PartyDrawPosition() const;
};

// A grey copy of a texture (the mean of red, green and blue; alpha kept); null for null.
std::shared_ptr<engine::TTexture> MakeGreyTexture(const std::shared_ptr<engine::TTexture>& texture);

// The actor's name, or "" for no actor (for error texts).
std::string GetNameOf(const tGirl* actor);

// Facing helpers.
float HeadingOf(const zuVec2& v);
int DirOfVector(const zuVec2& v);
int AngleToDir(float angle);
int Facing4(int dir);
int MirrorDirVertical(int dir);
int MirrorDirHorizontal(int dir);

// Handler runners: target.handler(actor, target) in the scene's state; the
// handler's result as an integer (0 when missing or failing).
int RunActorHandler(tGirl* actor, tGirl* target, const char* handler);
inline int RunReleaseHandler(tGirl* actor, tGirl* target) { return RunActorHandler(actor, target, "on_release"); }
inline int RunClickHandler(tGirl* actor, tGirl* target) { return RunActorHandler(actor, target, "on_click"); }

// Raised by SetMode(FOLLOWCLICKS); the game step refreshes the pointing and clears it.
bool IsPointingRefreshRequested();
void SetPointingRefreshRequested(bool on);
