#pragma once
// TAnimatedSprite: a sprite showing one frame of an animated texture, either a
// chosen frame or the running frame of a named animation timed by a clock.
#include <memory>
#include <string>

#include "platform/render/sprite.h"

namespace engine {

class TAnimatedTexture;
class TClock;

class TAnimatedSprite : public TSprite {
 public:
  static std::shared_ptr<TAnimatedSprite> Create(int layer = 0);
  explicit TAnimatedSprite(int layer = 0);

  void SetAnimation(std::shared_ptr<TAnimatedTexture> a);
  const std::shared_ptr<TAnimatedTexture>& GetAnimation() const { return mAnim; }

  // Shows one frame and stops any animation.
  void SetFrame(int index);
  // The frame shown now.
  int GetFrame() const;

  // Plays an animation from its start (again when it is the one playing). False
  // when there is no such animation.
  bool Play(const std::string& name);
  bool PlayAnimation(const std::string& name) { return Play(name); }
  void Stop();
  const std::string& GetPlayingName() const { return mPlaying; }
  // Running: a looping animation, or one that has not reached its end. depth -1
  // (or > 0) also asks the animated descendants.
  bool IsAnimating(int depth = 0) const;

  // The clock that times the animation; none means platform time.
  void SetClock(std::shared_ptr<TClock> c);
  const std::shared_ptr<TClock>& GetClock() const { return mClock; }

 protected:
  void DrawSelf(const TDrawParams& combined) override;

 private:
  int64_t Now() const;
  bool SelfAnimating() const;

  std::shared_ptr<TAnimatedTexture> mAnim;
  std::shared_ptr<TClock> mClock;
  int mFrame = 0;
  int mAnimIndex = -1;
  std::string mPlaying;
  int64_t mStart = 0;
};

}  // namespace engine
