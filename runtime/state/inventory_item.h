#pragma once
// One item a bag holds.
#include <cstdint>
#include <string>

#include "platform/types.h"

struct tInventoryItem {
  std::string text;      // display name, already looked up
  std::string anim;      // icon image or animation
  std::string bar_anim;  // the strip's image, preferred over anim
  std::string cursor;    // cursor image while the item is in use
  std::string cantuse;   // "cannot use" text
  engine::TVec2 cursorHot;
  bool visible = true;
  std::string overtext;
  engine::TFloatColor overtextColor{0, 0, 0, 1};
  int32_t overtextFlags = 0;
};
