#pragma once
// TPolySprite: an actor's text image, drawn as a textured quad through the
// actor's four polygon corners (top-left, top-right, bottom-left,
// bottom-right, relative to the actor) scaled by the actor's scale.
#include "platform/render/sprite.h"

class tGirl;

class TPolySprite : public engine::TSprite {
 public:
  TPolySprite(tGirl* owner, int layer) : engine::TSprite(layer), mOwner(owner) {}
  void Draw(const engine::TDrawParams& parent, int depth = -1) override;
  // The actor lets go of its text image; the sprite draws nothing after it.
  void ClearOwner() { mOwner = nullptr; }
  tGirl* GetOwner() const { return mOwner; }

 private:
  tGirl* mOwner;
};
