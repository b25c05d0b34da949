#pragma once
// A click mask read from the red channel of an image: a pixel whose red is not
// 0 is solid. Alpha is ignored, so a mask may be drawn opaque.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

class tClickMask {
 public:
  // Loads the image through the image cache ("?simple"); false (and empty)
  // when it cannot be had or locked.
  bool Load(const std::string& image);
  bool IsEmpty() const { return mSolid.empty(); }
  int GetWidth() const { return mWidth; }
  int GetHeight() const { return mHeight; }
  // Solid at p; false outside the image.
  bool IsSolid(engine::TPoint p) const;

 private:
  std::vector<uint8_t> mSolid;  // 1 solid, 0 not, row after row
  int mWidth = 0;
  int mHeight = 0;
};
