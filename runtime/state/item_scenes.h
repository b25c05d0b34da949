#pragma once
// What the game state and the bags ask of the scenes: an item's or rank's
// text from the main scene's strings, the main scene's "item added" popup, and
// whether an actor of the active scene follows the player's clicks (items are
// used only then). The scenes answer it through the session.
#include <string>

class tItemScenes {
 public:
  // The text of id; the id itself when there is none.
  virtual std::string ItemText(const std::string& id) const = 0;
  virtual void ShowItemAdded(int bag, const std::string& key) = 0;
  virtual bool ActorFollowsClicks() const = 0;

 protected:
  ~tItemScenes() = default;
};

// The session's answer (runtime/session.cpp).
tItemScenes& ItemScenes();
