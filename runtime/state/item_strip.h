#pragma once
// What the game asks of a bag's icon strip on the HUD: it is handed the bag and
// refreshed from it every frame, and it tells where its icons sit. The strip
// window answers it; the game finds a bag's strip by the name "%s_strip".
#include <string>

#include "platform/types.h"

namespace engine {
class TWindow;
}
class tInventory;

// Where a bag's icon strip sits, for item locations.
struct tStripGeometry {
  int iconStep = 0;   // pixels from one icon to the next
  int height = 0;     // the strip's height
  engine::TVec2 parentToScreen;  // added to a point in the strip's parent to reach the screen
};

class tItemStrip {
 public:
  virtual void SetInventory(tInventory* bag) = 0;
  // Answers the caption of the hovered icon or of the item in use (empty when none).
  virtual std::string RefreshIcons() = 0;
  virtual int GetIconGap() const = 0;

 protected:
  ~tItemStrip() = default;
};

// The window as an item strip, or null when it is another kind.
tItemStrip* AsItemStrip(engine::TWindow* w);

// The "%s_strip" window of a bag on the modal stack (topmost first), for item locations.
bool FindStripGeometry(const std::string& bagName, tStripGeometry& out);

// What the bags and the scene scripts ask of the HUD for item locations: a
// bag's strip geometry; false when the bag has no strip. FindStripGeometry
// answers it through the session.
class tBagStrips {
 public:
  virtual bool FindStrip(const std::string& bagName, tStripGeometry& out) const = 0;

 protected:
  ~tBagStrips() = default;
};

// The session's answer (runtime/session.cpp).
tBagStrips& BagStrips();
