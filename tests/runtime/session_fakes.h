#pragma once
// Fakes of what the game state, the bags and the profile ask of their
// neighbours. Each is connected on the running session while it lives, so a
// test makes it after the session it means (a fixture's fresh one, or the one
// start-up made).
#include <map>
#include <string>
#include <vector>

#include "runtime/session.h"
#include "runtime/state/item_cursors.h"
#include "runtime/state/item_scenes.h"
#include "runtime/state/item_strip.h"
#include "runtime/state/player_profile.h"

namespace garvo_test {

// A fresh session from where it is made (a fixture's first member, so that
// the members after it see that session) to where it goes.
struct FreshSession {
  FreshSession() { NewGameSession(); }
  ~FreshSession() { EndGameSession(); }
  FreshSession(const FreshSession&) = delete;
  FreshSession& operator=(const FreshSession&) = delete;
};

// Connects the fake into one of the session's slots and puts back what was there.
template <class Interface>
class Connected {
 public:
  Connected(Interface* tGameSession::*slot, Interface* fake) : mSlot(slot), mWas(GameSession().*slot) {
    GameSession().*slot = fake;
  }
  ~Connected() { GameSession().*mSlot = mWas; }
  Connected(const Connected&) = delete;
  Connected& operator=(const Connected&) = delete;

 private:
  Interface* tGameSession::*mSlot;
  Interface* mWas;
};

// Texts by id (the id itself for any other), the popups as bag number then
// key, and whether an actor follows the clicks.
class FakeItemScenes final : public tItemScenes {
 public:
  FakeItemScenes() : mConnected(&tGameSession::itemScenes, this) {}
  std::string ItemText(const std::string& id) const override {
    looked.push_back(id);
    auto it = texts.find(id);
    return it == texts.end() ? id : it->second;
  }
  void ShowItemAdded(int bag, const std::string& key) override { popups.push_back(std::to_string(bag) + key); }
  bool ActorFollowsClicks() const override { return follows; }

  std::map<std::string, std::string> texts;
  mutable std::vector<std::string> looked;
  std::vector<std::string> popups;
  bool follows = false;

 private:
  Connected<tItemScenes> mConnected;
};

// The cursors made, in order; a cursor is there once made.
class FakeItemCursors final : public tItemCursors {
 public:
  struct Made {
    std::string name, image;
    engine::TVec2 hot;
  };
  FakeItemCursors() : mConnected(&tGameSession::itemCursors, this) {}
  bool HasCursor(const std::string& name) const override {
    for (const std::string& n : names)
      if (n == name) return true;
    return false;
  }
  void AddCursor(const std::string& name, const std::string& image, engine::TVec2 hot) override {
    made.push_back({name, image, hot});
    names.push_back(name);
  }

  std::vector<Made> made;
  std::vector<std::string> names;

 private:
  Connected<tItemCursors> mConnected;
};

// Strips by bag name; every bag asked for is recorded.
class FakeBagStrips final : public tBagStrips {
 public:
  FakeBagStrips() : mConnected(&tGameSession::bagStrips, this) {}
  bool FindStrip(const std::string& bagName, tStripGeometry& out) const override {
    asked.push_back(bagName);
    auto it = strips.find(bagName);
    if (it == strips.end()) return false;
    out = it->second;
    return true;
  }

  std::map<std::string, tStripGeometry> strips;
  mutable std::vector<std::string> asked;

 private:
  Connected<tBagStrips> mConnected;
};

// The last walk speed given (-1: none).
class FakeWalkClock final : public tWalkClockSpeed {
 public:
  FakeWalkClock() : mConnected(&tGameSession::walkClock, this) {}
  void SetWalkSpeed(float speed) override { walkSpeed = speed; }

  float walkSpeed = -1;

 private:
  Connected<tWalkClockSpeed> mConnected;
};

}  // namespace garvo_test
