// Where the actor calls into parts other issues build. Each body is the
// documented resting behaviour until its issue replaces it here.
#include "platform/fx/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/render/text_sprite.h"
#include "platform/render/texture.h"
#include "runtime/actor.h"

// Party effects (party issue).
void tGirl::PartyStep(int) {}
void tGirl::DumpParty() {
  if (partySprite) partySprite->RemoveFromParent();
  partySprite.reset();
  partyFx.reset();
  party.reset();
}
