// An actor's party: a particle effect that follows it, stepped with the actor
// and drawn at its position plus an offset that scales like the actor. The
// script reads the actor through "dLocus" and "dScale", which are set for each
// actor just before its effect is stepped or drawn.
#include "framework/lua_state.h"
#include "framework/vocabulary.h"
#include "platform/fx/particle_system.h"
#include "platform/render/animated_sprite.h"
#include "runtime/actor/actor.h"
#include "runtime/fx/fx_sprite.h"
#include "runtime/scene/lua_environment.h"
#include "runtime/fx/party_sprite.h"
#include "runtime/scene/scene.h"

namespace {
bool Has(const tGirl& g, AFLAG f) { return g.HasFlag(static_cast<uint32_t>(f)); }
}  // namespace

TEmitterLocus& GetPartyLocusFunction() {
  static TEmitterLocus locus;
  return locus;
}

TEmitterLocus& GetPartyScaleFunction() {
  static TEmitterLocus scale;
  return scale;
}

void TPartySprite::Draw(const engine::TDrawParams&, int) {
  if (mOwner) mOwner->DrawParty();
}

zuVec2 tGirl::GetPartyLocus() const { return position + partyOffset * GetDrawScale(); }

void tGirl::SetPartyFunctions() const {
  GetPartyLocusFunction().value = GetPartyLocus().ToTVec2();
  GetPartyScaleFunction().value = GetDrawScale().ToTVec2();
}

void tGirl::LoadParty(const std::string& file) { LoadPartyDepth(file, 0); }

void tGirl::LoadPartyDepth(const std::string& file, int depth) {
  DumpParty();
  party = std::make_unique<engine::TLuaParticleSystem>();
  {
    zuLuaState L(party->GetLuaState());  // not owned: the system closes its state
    PrepareLuaEnvironment(L);
  }
  party->AddParticleFunction("dLocus", &GetPartyLocusFunction());
  party->AddParticleFunction("dScale", &GetPartyScaleFunction());
  party->Load(scene ? scene->ResolvePath(file) : file);  // a failed load draws nothing and counts as done
  partyDepth = depth;
  if (depth == 0) return;
  partySprite = std::make_shared<TPartySprite>(this, depth);
  if (imageSprite)
    imageSprite->AddChild(partySprite);
  else if (!animSprite) {
    if (std::shared_ptr<engine::TSprite> parent = GetParentLayer()) parent->AddChild(partySprite);
  } else
    animSprite->AddChild(partySprite);
}

void tGirl::LoadPartyContainer(const std::string& file) {
  partyFx = CreateFx(0, scene ? scene->ResolvePath(file) : file);
}

void tGirl::DumpParty() {
  party.reset();
  if (partySprite) {
    partySprite->ClearOwner();
    partySprite->RemoveFromParent();
  }
  partySprite.reset();
}

bool tGirl::IsPartyDone() const { return !party || party->IsDone(); }

void tGirl::PartyStep(int ms) {
  if (!party) return;
  SetPartyFunctions();
  party->Update(static_cast<float>(ms));
}

zuVec2 tGirl::PartyDrawPosition() const {
  zuVec2 d = Has(*this, AFLAG::AFLAG_NEW_PARTY) ? zuVec2() : GetPartyLocus();
  if (!Has(*this, AFLAG::AFLAG_FIXED_SCREEN) && scene) d = scene->WorldToScreen(d);
  return d;
}

void tGirl::DrawParty() {
  if (party) {
    SetPartyFunctions();
    const zuVec2 d = PartyDrawPosition();
    party->Draw(d.x, d.y, 0);
  }
  if (partyFx) {
    const zuVec2 d = PartyDrawPosition();
    engine::TDrawParams params;
    params.SetPosition(d.x, d.y);
    partyFx->Draw(params, depthValue);
  }
}
