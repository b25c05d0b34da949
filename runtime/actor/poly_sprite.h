#pragma once
// TPolySprite: an engine sprite whose drawing is the owner actor's own (the
// text image drawn through the actor's four polygon corners).
#include <memory>

#include "platform/render/sprite.h"

class tGirl;

class TPolySprite : public engine::TSprite {
 public:
  static std::shared_ptr<TPolySprite> Create(tGirl* owner, int layer = 0);
  TPolySprite(tGirl* owner, int layer = 0) : engine::TSprite(layer), mOwner(owner) {}

  void Draw(const engine::TDrawParams& parent, int depth = -1) override;
  tGirl* GetOwner() const { return mOwner; }
  // The actor let go of its text image: the sprite draws nothing after it.
  void ClearOwner() { mOwner = nullptr; }

 private:
  tGirl* mOwner;  // not owned: the actor owns this sprite
};
