#pragma once
// What the game state asks of the cursors when an item is taken in hand, and
// what the scene list declares: the cursor registry answers it through the session.
#include <string>

#include "platform/types.h"

class tItemCursors {
 public:
  virtual bool HasCursor(const std::string& name) const = 0;
  virtual void AddCursor(const std::string& name, const std::string& image, engine::TVec2 hot) = 0;

 protected:
  ~tItemCursors() = default;
};

// The session's answer (runtime/session.cpp).
tItemCursors& ItemCursors();
