#pragma once
// TPartySprite: the place of an actor's party effect among the actor's own
// sprites; drawing it draws the owner's party. Also the two particle
// functions that every party script reads: "dLocus" (where the actor being
// stepped or drawn has its party) and "dScale" (that actor's draw scale).
#include "platform/render/sprite.h"

class tGirl;
class TEmitterLocus;

class TPartySprite : public engine::TSprite {
 public:
  TPartySprite(tGirl* owner, int layer) : TSprite(layer), mOwner(owner) {}
  void Draw(const engine::TDrawParams& parent, int depth = -1) override;
  // The owner is going: a draw after this draws nothing.
  void ClearOwner() { mOwner = nullptr; }
  tGirl* GetOwner() const { return mOwner; }

 private:
  tGirl* mOwner;
};

TEmitterLocus& GetPartyLocusFunction();
TEmitterLocus& GetPartyScaleFunction();
