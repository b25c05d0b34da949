/*
 * Implements the actor: its tie to a Lua table, position and walk targets, click zone, flags, and
 * the map from animation names to files. Much of it depends on the scene pointer, and the methods
 * here that use it have a fallback for an actor without one. Zone vertices are stored relative to
 * the actor unless AFLAG_FIXED_HALO is set, and are converted when a walk-to point is asked for.
 * Animation files are registered by name, merged into one entry per animation, and looked up
 * there.
 */
#include "runtime/actor/actor.h"

#include <memory>
#include <vector>

#include "framework/asset_cache.h"
#include "framework/lua_obj.h"
#include "framework/script_class.h"
#include "framework/script_error.h"
#include "framework/vocabulary.h"
#include "runtime/state/player_profile.h"
#include "platform/fx/particle_system.h"
#include "platform/render/animated_sprite.h"
#include "platform/render/animated_texture.h"
#include "platform/render/text_sprite.h"
#include "platform/render/texture.h"
#include "runtime/actor/actor_bindings.h"
#include "runtime/mesh/mesh.h"
#include "runtime/scene/scene.h"
#include "runtime/session.h"

namespace {

// "Factory"("tGirl") makes an actor no scene owns; like any object a script
// makes, it lives until the run ends.
baseObj* CreateActor() {
  static auto* made = new std::vector<std::unique_ptr<tGirl>>();  // never torn down, like its contents
  made->push_back(std::make_unique<tGirl>());
  // The vector holds pointers, so the address handed out stays valid when the vector grows.
  return made->back().get();
}

}  // namespace

// The request is kept in the session, not in an actor, so all actors share one flag.
bool IsPointingRefreshRequested() { return GameSession().pointingRefresh; }
void SetPointingRefreshRequested(bool on) { GameSession().pointingRefresh = on; }

ScriptClassDescriptor& tGirl::Descriptor() {
  static ScriptClassDescriptor d{"tGirl", 0, &CreateActor, &RegisterActorMethods, &baseObj::Descriptor()};
  return d;
}

tGirl::tGirl() { SetClass(&Descriptor()); }

std::unique_ptr<tGirl> tGirl::Create(zuLuaState& L) {
  auto actor = std::make_unique<tGirl>();
  // Lua gets only a raw pointer; the returned unique_ptr owns the actor, so a script reference
  // does not keep it alive.
  L.PushObject(Descriptor().name, static_cast<baseObj*>(actor.get()));
  actor->SetTable(std::make_unique<zuLuaTable>(L.GetState(), Descriptor().name));
  return actor;
}

tGirl::~tGirl() {
  DumpZone();
  // Each sprite leaves its parent before the actor drops its own reference, so the parent is not
  // left showing a sprite whose actor is gone. Either sprite may be null.
  if (imageSprite) imageSprite->RemoveFromParent();
  imageSprite.reset();
  imageTexture.reset();
  if (animSprite) animSprite->RemoveFromParent();
  animSprite.reset();
  animFile.clear();
  ReleaseTable();
  thread.Release();
  heldOldThread.reset();
  threadAnchor.reset();
  DetachSpeechSprites();
  DumpParty();
}

// --- position and naming ------------------------------------------------------

void tGirl::SetWalkTarget(const zuVec2& p, const std::string& actorName) {
  // This call clears the mark, so code that starts a walk by click has to set it afterwards.
  walkByClick = false;
  walkTarget = p;
  walkTargetActor = actorName;
}

void tGirl::SetPosition(const zuVec2& p) {
  // A new actor stands at (0, 0): without this, one placed by its script
  // would set off back toward the origin at its first step.
  if (AtTarget() && waypoint == walkTarget) {
    // Both points move along only when the actor is idle. Placed at (300, 200), an idle actor has
    // target, waypoint and position there; one in mid-walk keeps its target and carries on from
    // the new position.
    walkTarget = p;
    waypoint = p;
  }
  position = p;
}

void tGirl::JumpToPoint(const zuVec2& p) {
  // Unlike SetPosition, a jump cancels a walk in progress: target, waypoint and position become
  // the same point, and the target actor's name is emptied.
  SetWalkTarget(p, "");
  SetWaypoint(p);
  position = p;
}

void tGirl::JumpToNamedPoint(const std::string& label) {
  // Without a scene the jump still happens, to a default zuVec2.
  zuVec2 p = scene ? scene->GetGround().LookupVertByLabel(label) : zuVec2();
  JumpToPoint(p);
}

zuVec2 tGirl::GetScreenPosition() const {
  // A fixed-screen actor's position is already in screen coordinates. Otherwise the camera is
  // subtracted: position (500, 300) with the camera at (200, 0) gives (300, 300).
  if (HasFlag(static_cast<uint32_t>(AFLAG::AFLAG_FIXED_SCREEN)) || !scene) return position;
  return position - scene->GetCameraPosition();
}

std::string tGirl::GetName() const {
  // Once there is a script table its "name" wins, and the name member is not consulted.
  if (zuLuaTable* t = GetTable()) return t->GetString("name");
  return name;
}

std::string GetNameOf(const tGirl* actor) { return actor ? actor->GetName() : std::string(); }

std::string tGirl::GetPolyName() const {
  // A polyIndex of -1 means no polygon; other values are checked against the ground mesh before
  // they index its triangles.
  if (polyIndex == -1 || !scene) return {};
  const tMesh& ground = scene->GetGround();
  if (!ground.IsValidPoly(polyIndex)) return {};
  return ground.PolyLabelOf(ground.GetTriangles()[polyIndex]);
}

void tGirl::SetPointAtCursor(const std::string& c) {
  if (c != pointAtCursor) pointAtCursor = c;
}

// --- zone -----------------------------------------------------------------------

void tGirl::SetZone(tMesh* mesh) {
  // Takes ownership of the mesh, which is why LoadZone releases its pointer into this call. Null
  // leaves the actor without a zone.
  if (mesh != zone.get()) DumpZone();
  zone.reset(mesh);
}

void tGirl::DumpZone() { zone.reset(); }

void tGirl::LoadZone(const std::string& zoneName) {
  // The mesh is filled before it replaces the current zone. For zoneName "door" the file is
  // "door.dcombo", resolved through the scene if there is one.
  auto mesh = std::make_unique<tMesh>();
  mesh->SetName(GetName());
  std::string path = zoneName + ".dcombo";
  if (scene) path = scene->ResolvePath(path);
  mesh->LoadDcombo(path);  // a zone that does not load stays empty
  SetZone(mesh.release());
}

bool tGirl::GetZoneWalkTo(zuVec2* out) const {
  zuVec2 v;
  if (!zone || !zone->FindVertByLabel("walkto", v)) return false;
  // The stored vertex is an offset from the actor: "walkto" at (10, 5) with the actor at (100, 50)
  // gives (110, 55). With a fixed halo it is used as it stands.
  if (!HasFlag(static_cast<uint32_t>(AFLAG::AFLAG_FIXED_HALO))) v += position;
  if (out) *out = v;
  return true;
}

zuVec2 tGirl::GetZoneWalkToPoint() const {
  // This variant cannot report failure, so an actor without a zone answers with its own position.
  if (!zone) return position;
  zuVec2 v = zone->LookupVertByLabel("walkto");
  if (HasFlag(static_cast<uint32_t>(AFLAG::AFLAG_FIXED_HALO))) return v;
  return position + v;
}

bool tGirl::GetZoneVertex(const std::string& label, zuVec2* out) const {
  zuVec2 v;
  if (!zone || !zone->FindVertByLabel(label, v)) return false;
  // The vertex is given as stored, without the actor's position added, unlike in GetZoneWalkTo. On
  // failure out is left untouched, and it may be null.
  if (out) *out = v;
  return true;
}

// --- mode and flags ---------------------------------------------------------------

void tGirl::SetMode(int m) {
  // Setting the current mode again does nothing, so entering FOLLOWCLICKS requests a refresh only
  // on a real change.
  if (m == mode) return;
  mode = m;
  if (m == static_cast<int>(MODE::FOLLOWCLICKS)) SetPointingRefreshRequested(true);
}

namespace {
// A zero mask is a script fault: reported under the actor's name, on its thread.
void ReportZeroMask(tGirl& actor, const char* text) {
  if (actor.thread.IsValid())
    ReportScriptError(actor.thread, GetNameOf(&actor), text);
  else
    GlobalLuaError(GetNameOf(&actor), text);
}
}  // namespace

void tGirl::AddFlag(int mask) {
  // Zero is only reported; the OR below then changes no flag.
  if (mask == 0) ReportZeroMask(*this, "AddFlag(0)");
  flags |= static_cast<uint32_t>(mask);
}

void tGirl::ClearFlag(int mask) {
  if (mask == 0) ReportZeroMask(*this, "ClearFlag(0)");
  flags &= ~static_cast<uint32_t>(mask);
}

bool tGirl::TestFlag(int mask) {
  if (mask == 0) {
    ReportZeroMask(*this, "TestFlag(0)");
    return false;
  }
  // One shared bit is enough: flags 4 with mask 6 answers true.
  return (flags & static_cast<uint32_t>(mask)) != 0;
}

bool tGirl::TestGreyFlag() { return TestFlag(static_cast<int>(AFLAG::AFLAG_TURN_GREY)); }

// --- looks, speeds, emotion -----------------------------------------------------

void tGirl::SetPolygon(const zuVec2& p1, const zuVec2& p2, const zuVec2& p3, const zuVec2& p4) {
  polygon[0] = p1;
  polygon[1] = p2;
  polygon[2] = p3;
  polygon[3] = p4;
}

float tGirl::GetBGScale() const {
  // The two room scales multiply: 0.5 by y and 0.8 by x give 0.4. Without a scene the result is 1.
  float s = 1.0f;
  if (!scene) return s;
  if (HasFlag(static_cast<uint32_t>(AFLAG::AFLAG_SCALE_BY_Y))) s *= scene->ComputeRoomScale(position.y);
  if (HasFlag(static_cast<uint32_t>(AFLAG::AFLAG_SCALE_BY_X))) s *= scene->ComputeRoomScaleX(position.x);
  return s;
}

float tGirl::GetAnimWalkSpeed() const {
  // Without a player profile the factor is its default, 1.
  tPlayerProfile* profile = GetPlayerProfile();
  float factor = profile ? profile->GetWalkSpeedFactor() : 1.0f;
  return factor * walkSpeed;
}

zuVec2 tGirl::GetDrawScale() const { return scale * GetBGScale(); }

void tGirl::SetEmotion(const std::string& e) {
  if (e != emotion) emotion = e;
}

void tGirl::ClearEmotion() {
  // A lasting emotion survives this call; SetEmotion can still replace it.
  if (!emotion.empty() && !emotionLasting) emotion.clear();
}

// --- animation map -----------------------------------------------------------------

void tGirl::MergeAnimEntries(const std::string& file, const std::vector<std::string>& animNames) {
  animFile.clear();  // the next play reloads
  for (const std::string& anim : animNames) {
    bool found = false;
    for (tAnimEntry& e : animEntries) {
      if (e.animName == anim) {
        // Names stay unique in the list: if "walk" comes from file A and then from file B, one
        // entry remains and points to B, so dumping A no longer removes it.
        e.fileName = file;  // the newer registration wins
        found = true;
        break;
      }
    }
    if (!found) animEntries.push_back({anim, file});
  }
}

void tGirl::DumpAnimFile(const std::string& file) {
  for (auto it = animEntries.begin(); it != animEntries.end();) {
    // Compares with the name as registered, so pass the same string that RegisterAnimFile got, not
    // the resolved path. erase returns the next entry, hence no step forward in that branch.
    if (it->fileName == file)
      it = animEntries.erase(it);
    else
      ++it;
  }
  if (animFile == file) animFile.clear();
}

const tAnimEntry* tGirl::FindAnimEntry(const std::string& anim) const {
  for (const tAnimEntry& e : animEntries)
    if (e.animName == anim) return &e;
  return nullptr;
}

bool tGirl::IsAnimPlaying() const { return animSprite && animSprite->IsAnimating(-1); }

void tGirl::RegisterAnimFile(const std::string& file) {
  std::string path = scene ? scene->ResolvePath(file) : file;
  std::shared_ptr<engine::TAnimatedTexture> asset = tAssetCache::GetInstance().GetAnimation(path);
  // An asset that cannot be had leaves the map and animFile as they were.
  if (!asset) return;
  std::vector<std::string> names;
  for (int i = 0; i < asset->GetAnimationCount(); ++i)
    if (const engine::TAnimation* a = asset->GetAnimation(i)) names.push_back(a->name);
  // The entries keep the name as given; the resolved path serves only to fetch the asset.
  MergeAnimEntries(file, names);
}

