#pragma once
// The few drawing calls the window tree makes itself (backgrounds, clips),
// in screen coordinates of the logical 800x600 screen.
#include "platform/types.h"

namespace engine {

// Clips drawing to r intersected with the clip already set, for its lifetime
// (or to r alone, when it does not nest in the clip already set).
class TWindowClip {
 public:
  explicit TWindowClip(const TIntRect& r, bool nested = true);
  ~TWindowClip();
  TWindowClip(const TWindowClip&) = delete;
  TWindowClip& operator=(const TWindowClip&) = delete;
  bool IsEmpty() const { return mEmpty; }

 private:
  bool mEmpty = false;
};

// The clip drawing is held to right now (the whole screen when none is set).
TIntRect CurrentWindowClip();
void WindowFillRect(const TIntRect& r, const TFloatColor& c);

}  // namespace engine

#include <memory>
#include <string>

namespace engine {

class TTexture;

// The window system's image cache: one load (and at most one log line) per name.
std::shared_ptr<TTexture> GetWindowImage(const std::string& name);
void ClearWindowImages();
// Draws the whole texture stretched over r (screen coordinates).
void WindowDrawTexture(TTexture& texture, const TIntRect& r, float alpha = 1.0f);
// Plays a short interface sound by name (empty: nothing).
void PlayWindowSound(const std::string& name);
void ClearWindowSounds();

}  // namespace engine
