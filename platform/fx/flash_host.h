#pragma once
// TFlashHost: plays a movie full screen over everything the game draws.
// A movie is "movies/NAME.xml", an animation file whose first animation is the
// film, with "movies/NAME.ogg" as its sound when there is one. It stops at its
// last frame (a looping film: when its sound ends), on Escape or a click, or at
// once when the movie is missing (one log line).
// The engine loop hands every playing host each input event just before the
// game's hook sees it, and draws playing hosts after the game's draw callback.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/events.h"

namespace engine {

class TAnimatedTexture;
struct TAnimation;
class TSoundInstance;

class TFlashHost {
 public:
  explicit TFlashHost(const std::string& name);
  ~TFlashHost();
  TFlashHost(const TFlashHost&) = delete;
  TFlashHost& operator=(const TFlashHost&) = delete;

  // firstFrame: where the film starts; fillScreen: 1 stretches it over the
  // 800x600 screen, 0 shows it at its own size, centred; withSound: 1 plays
  // its sound. False (and not playing) when the movie cannot be played.
  bool Start(int firstFrame = 0, int fillScreen = 1, int withSound = 1);
  bool IsPlaying();
  void Stop();
  // Escape or a button press ends the movie; answers whether this event did.
  bool HandleEvent(const TEvent& e);
  void Draw();

  const std::string& GetName() const { return mName; }
  int GetFrameIndex();  // position in the film, -1 when not playing

  // Engine loop hooks: every live host.
  static void OfferEvent(const TEvent& e);
  static void DrawPlaying();

 private:
  void CheckEnd();

  std::string mName;
  std::shared_ptr<TAnimatedTexture> mMovie;
  const TAnimation* mFilm = nullptr;
  std::shared_ptr<TSoundInstance> mSound;
  int64_t mStart = 0;
  int mFirst = 0;
  bool mFill = true;
  bool mPlaying = false;
};

}  // namespace engine
