// Choosing and playing an actor's animation: the name is built from the
// actor's state, facing and emotion, and a fixed list of fallbacks is tried
// until one plays, mirrored directions included for flippable actors.
#include <string>

#include "framework/asset_cache.h"
#include "framework/vocabulary.h"
#include "platform/render/animated_sprite.h"
#include "platform/render/animated_texture.h"
#include "runtime/actor/actor.h"
#include "framework/game_clocks.h"
#include "runtime/scene/scene.h"

namespace {

bool Has(const tGirl& g, AFLAG f) { return g.HasFlag(static_cast<uint32_t>(f)); }

// The direction name of a facing, and its four-way form (a one-letter name is its own).
struct DirNames {
  std::string dir;
  std::string dir4;
};
DirNames NamesOf(int facing, bool flipY) {
  DirNames n;
  n.dir = GetDirName(flipY ? MirrorDirVertical(facing) : facing);
  n.dir4 = n.dir.size() == 1 ? n.dir : std::string(GetDirName(Facing4(facing)));
  return n;
}

}  // namespace

bool tGirl::PlayNamedFallbacks(const std::string& part) {
  const bool flipY = Has(*this, AFLAG::AFLAG_FLIP_Y_ANIM);
  const DirNames own = NamesOf(currentFacing, flipY);
  const int mirror = MirrorDirHorizontal(currentFacing);
  const bool useMirror = Has(*this, AFLAG::AFLAG_X_FLIPPABLE) && mirror != currentFacing;
  const DirNames mirrored = NamesOf(mirror, flipY);

  struct Try {
    std::string name;
    bool mirrored;
    bool wanted;
  };
  const std::string e = emotion.empty() ? std::string() : "_" + emotion;
  const bool emo = !emotion.empty();
  const Try tries[] = {
      {part + own.dir + e, false, emo},
      {part + mirrored.dir + e, true, emo && useMirror},
      {part + own.dir4 + e, false, emo},
      {part + mirrored.dir4 + e, true, emo && useMirror},
      {part + e, false, emo},
      {part + own.dir, false, true},
      {part + mirrored.dir, true, useMirror},
      {part + own.dir4, false, true},
      {part + mirrored.dir4, true, useMirror},
      {part, false, true},
  };
  for (const Try& t : tries) {
    if (!t.wanted || !PlayAnim(t.name)) continue;
    if (t.mirrored) flipped = 1;
    return true;
  }
  return false;
}

void tGirl::ChooseAnim() {
  if (!animSprite) return;
  if (Has(*this, AFLAG::AFLAG_SPECIAL_ANIM)) {
    // Scripts play this actor's animations themselves.
    talkAnimActive = false;
    postAnimPending = false;
    return;
  }
  const bool talkingFlag = Has(*this, AFLAG::AFLAG_TALKING);
  const bool inConversation = scene && scene->conversationMode;
  const bool talking = talkingFlag && (!inConversation || backgroundLine);
  const int stand = static_cast<int>(MOTION::STAND), walk = static_cast<int>(MOTION::WALK);

  std::string state, prefix;
  if (talking) {
    if (!talkAnimActive && !postAnimPending) prefix = "Pre";
    talkAnimActive = true;
    postAnimPending = false;
    state = "DoTalk";
  } else if (motion == walk || motion == static_cast<int>(MOTION::SPECIAL)) {
    if (motion == walk) state = "DoWalk";
    talkAnimActive = false;
    postAnimPending = false;
  } else if (motion == stand && talkAnimActive) {
    state = "DoTalk";
    prefix = "Post";
    talkAnimActive = false;
    postAnimPending = true;
  } else {
    state = "DoStand";
    talkAnimActive = false;
    postAnimPending = false;
  }
  if (state.empty()) return;

  if (!prefix.empty()) {
    if (PlayNamedFallbacks(state + prefix)) return;
    // No "Pre" or "Post" animation: go straight on to the loop or the rest state.
    // Talking is tested as above, so a background line in a conversation still talks.
    postAnimPending = false;
    if (talking) {
      state = "DoTalk";
      talkAnimActive = true;
    } else {
      talkAnimActive = false;
      if (motion == stand) state = "DoStand";
      else if (motion == walk) state = "DoWalk";
    }
  }
  PlayNamedFallbacks(state);
}

bool tGirl::PlayAnim(const std::string& anim) {
  const engine::TAnimatedTexture* asset = animSprite ? animSprite->GetAnimation().get() : nullptr;
  if (animFile.empty() || !asset || !asset->HasAnimation(anim)) {
    if (const tAnimEntry* entry = FindAnimEntry(anim)) {
      const std::string file = entry->fileName;
      LoadAnimIntoSprite(file);
    }
  }
  return PlayAnim_LL(anim);
}

bool tGirl::PlayAnim_LL(const std::string& anim) {
  flipped = 0;
  if (!animSprite || !animSprite->GetAnimation() || !animSprite->GetAnimation()->HasAnimation(anim)) return false;
  // Walks keep pace with the player's walking speed; everything stops with the game clock.
  std::shared_ptr<engine::TClock> clock = anim.find("DoWalk") != std::string::npos ? GetWalkClock() : GetGameClock();
  if (animSprite->GetClock() != clock) animSprite->SetClock(clock);
  animSprite->Play(anim);
  return true;
}

void tGirl::LoadAnimIntoSprite(const std::string& file) {
  DropAnim();
  if (file.empty()) return;
  SetupAnimSprite();
  const std::string path = scene ? scene->ResolvePath(file) : file;
  std::shared_ptr<engine::TAnimatedTexture> asset = tAssetCache::GetInstance().GetAnimation(path);
  if (!asset) return;  // the cache logged the file; the actor keeps an empty sprite
  animFile = file;
  animSprite->SetAnimation(asset);
  animSprite->GetDrawParams().SetPosition(position.x, position.y, 1.0f);
}

void tGirl::SetupAnimSprite() {
  DropAnim();
  animSprite = engine::TAnimatedSprite::Create(depthValue);
  if (std::shared_ptr<engine::TSprite> parent = GetParentLayer()) parent->AddChild(animSprite);
  animSprite->SetLayer(depthValue);
}

void tGirl::DropAnim() {
  if (!animSprite) return;
  animSprite->RemoveFromParent();
  animSprite.reset();
  animFile.clear();
}

void tGirl::SetMotion(int m) {
  if (m == motion) return;
  motion = m;
  ChooseAnim();
}

void tGirl::StopMouth() {
  const uint32_t talkingMask = static_cast<uint32_t>(AFLAG::AFLAG_TALKING);
  if (!(flags & talkingMask)) return;
  flags &= ~talkingMask;
  ChooseAnim();
}

void tGirl::StopSpeech() {
  DetachSpeechSprites();
  StopMouth();
}

std::shared_ptr<engine::TSprite> tGirl::GetParentLayer() const {
  if (!scene) return nullptr;
  if (depthMode == static_cast<int>(DEPTH::DEPTH_OVER_HUD)) return scene->overHudSprite;
  if (HasFlag(static_cast<uint32_t>(AFLAG::AFLAG_FIXED_SCREEN))) return scene->screenSprite;
  return scene->worldSprite;
}
