#pragma once
// The engine's event record and key codes.
#include <cstdint>

#include "platform/types.h"

namespace engine {

enum EventType : int32_t {
  kEventClose = 0,          // close request (queued)
  kEventLeftDown = 1,       // also double click
  kEventExtendedMouse = 2,  // right button: code 1 down, 0 up
  kEventLeftUp = 3,
  kEventMouseMove = 4,
  kEventMiddle = 5,         // code 1 down, 0 up
  kEventWheel = 6,          // code = steps
  kEventMouseLeave = 7,     // pointer left the window
  kEventKeyDown = 10,
  kEventKeyUp = 11,
  kEventActivate = 12,      // code 1 active, 0 inactive (queued)
  kEventFullScreen = 13,    // code = new state (queued)
  kEventChar = 14,          // code = Unicode scalar
};

inline bool IsQueuedEvent(int32_t type) {
  return type == kEventClose || type == kEventActivate || type == kEventFullScreen;
}

struct TEvent {
  int32_t type = 0;
  int32_t code = 0;
  TPoint point;          // logical 800x600 coordinates
  uint32_t modifiers = 0;
};

enum ModifierBits : uint32_t { kModShift = 1, kModCtrl = 2, kModAlt = 4 };

// Signed 8-bit engine key codes; printable keys are their ASCII code.
enum KeyCode : int {
  kKeyBackspace = 8,
  kKeyReturn = 13,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyUp = -128,
  kKeyDown = -127,
  kKeyLeft = -126,
  kKeyRight = -125,
  kKeyF1 = -97,
  kKeyF2 = -96,
  kKeyF3 = -95,
  kKeyF4 = -94,
  kKeyF5 = -93,
  kKeyF6 = -92,
};

}  // namespace engine
