// Where the actor calls into parts other issues build. Each body is the
// documented resting behaviour until its issue replaces it here.
#include "platform/fx/particle_system.h"
#include "platform/render/animated_texture.h"
#include "platform/render/sprite.h"
#include "platform/render/text_sprite.h"
#include "platform/render/texture.h"
#include "runtime/actor.h"
#include "runtime/actor_pending.h"

namespace pending {

// Sound manager (framework windows issue): with no sound manager, no line,
// music or background voice is playing, so each is done.
bool IsMusicQuiteDone() { return true; }
bool IsMusicDone() { return true; }
bool IsVoxQuiteDone() { return true; }
bool IsVoxDone() { return true; }
bool IsBGVoxQuiteDone() { return true; }
bool IsBGVoxDone() { return true; }

// Start-up's event hook (start-up issue): the held left button.
bool IsMouseButtonDown() { return false; }

// Image and animation cache (framework windows issue): tAssetCache::GetAnimation.
std::shared_ptr<engine::TAnimatedTexture> GetAnimationAsset(const std::string&) { return nullptr; }

}  // namespace pending

// Walking, arrival, item use and collisions (walking issue).
void tGirl::WalkStep() {}
void tGirl::HandleArrivalAndCollisions() {}

// Animation choice, sprites and images (drawing issue).
void tGirl::ChooseAnim() {}
void tGirl::SetupAnimSprite() {}
void tGirl::LoadImage(const std::string&) {}

// Speech (speech issue): an empty line with duration 0 removes the current line.
void tGirl::SayRaw(const std::string&, int) {}
void tGirl::DetachSpeechSprites() {
  if (speechText) speechText->RemoveFromParent();
  if (bubbleSprite) bubbleSprite->RemoveFromParent();
  if (altTextSprite) altTextSprite->RemoveFromParent();
  speechText.reset();
  bubbleSprite.reset();
  altTextSprite.reset();
}

// Party effects (party issue).
void tGirl::PartyStep(int) {}
void tGirl::DumpParty() {
  if (partySprite) partySprite->RemoveFromParent();
  partySprite.reset();
  partyFx.reset();
  party.reset();
}
