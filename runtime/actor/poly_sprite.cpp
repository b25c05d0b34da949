/*
 * Forwards a visible sprite's draw call to its actor, passing itself along.
 */
#include "runtime/actor/poly_sprite.h"

#include "runtime/actor/actor.h"

std::shared_ptr<TPolySprite> TPolySprite::Create(tGirl* owner, int layer) {
  return std::make_shared<TPolySprite>(owner, layer);
}

void TPolySprite::Draw(const engine::TDrawParams& parent, int depth) {
  // ClearOwner nulls mOwner while others may still hold the sprite.
  if (mOwner && IsVisible()) mOwner->DrawPolySprite(*this, parent, depth);
}
