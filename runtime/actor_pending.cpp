// Where the actor calls into parts other issues build. Each body is the
// documented resting behaviour until its issue replaces it here.
#include "platform/render/sprite.h"
#include "platform/render/text_sprite.h"
#include "platform/render/texture.h"
#include "runtime/actor.h"

// Speech (speech issue): an empty line with duration 0 removes the current line.
void tGirl::SayRaw(const std::string&, int) {}
// Speech (speech issue): only the conversation actor showing a text has links to hover.
void tGirl::UpdateSpeechLinks(const zuVec2&) {}
void tGirl::DetachSpeechSprites() {
  if (speechText) speechText->RemoveFromParent();
  if (bubbleSprite) bubbleSprite->RemoveFromParent();
  if (altTextSprite) altTextSprite->RemoveFromParent();
  speechText.reset();
  bubbleSprite.reset();
  altTextSprite.reset();
}
