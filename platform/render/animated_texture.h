#pragma once
// TAnimatedTexture: an animation or atlas file (formats.md): named frames cut
// from sheet images, and named animations over them. Loading is strict: a
// malformed file, a frame with no image, or an animation naming an unknown
// frame fails the whole asset with one log line naming the file.
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

namespace engine {

class TTexture;

struct TAnimFrame {
  std::string name;
  TIntRect source;               // in the sheet
  TPoint offset;                 // placement relative to the sprite's position
  std::shared_ptr<TTexture> texture;
};

struct TAnimation {
  std::string name;
  int ms = 100;                  // per frame
  bool loop = false;
  std::vector<int> frames;       // frame indexes
};

class TAnimatedTexture {
 public:
  // Loads "NAME" or "NAME.xml" (shared while anyone holds it). Null on failure.
  static std::shared_ptr<TAnimatedTexture> Get(const std::string& name);
  // Loads without sharing. Null on failure (logged). known: an image already
  // loaded (a sheet of the same name as the file); frames cut from that file use it.
  static std::shared_ptr<TAnimatedTexture> Load(const std::string& name,
                                                const std::shared_ptr<TTexture>& known = nullptr);
  // Parses a file's text; false (with a reason) when it is not a valid animation.
  bool Parse(const std::string& fileName, const std::string& text, std::string& why,
             const std::shared_ptr<TTexture>& known = nullptr);

  const std::string& GetName() const { return mName; }
  // Loaded at construction; answers whether frames are there.
  bool EnsureLoaded() const { return !mFrames.empty(); }

  int GetFrameCount() const { return static_cast<int>(mFrames.size()); }
  int FindFrame(const std::string& name) const;  // -1 when none
  const TAnimFrame* GetFrame(int index) const;
  // Placement rectangle of a frame: offset and size (empty for a bad index).
  TIntRect GetFrameRect(int index) const;
  // The selected frame (atlas use).
  void SetFrame(int index) { mCurrent = index; }
  int GetCurrentFrame() const { return mCurrent; }

  int GetAnimationCount() const { return static_cast<int>(mAnims.size()); }
  int FindAnimation(const std::string& name) const;  // -1 when none
  bool HasAnimation(const std::string& name) const { return FindAnimation(name) >= 0; }
  const TAnimation* GetAnimation(int index) const;

 private:
  std::string mName;
  std::vector<TAnimFrame> mFrames;
  std::vector<TAnimation> mAnims;
  int mCurrent = 0;
};

}  // namespace engine
