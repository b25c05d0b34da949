#pragma once
// TGameState: the engine's named values (strings; numbers are kept as decimal
// text). Every write is handed to the listeners, which is how the metrics
// recorder hears what the game reports.
//   SetState("name", v)   stores v under "name"
//   SetState("++name", _) adds 1 to the number under "name" (a missing one counts from 0)
#include <map>
#include <string>
#include <vector>

namespace engine {

class TGameStateListener {
 public:
  virtual ~TGameStateListener() = default;
  // Called after every SetState/SetStateInt with the pair exactly as written
  // (for "++name" the key keeps its "++"; the store already holds the new count).
  virtual void OnGameStateSet(const std::string& key, const std::string& value) = 0;
};

class TGameState {
 public:
  // The process-wide instance (never null).
  static TGameState* GetInstance();

  void SetState(const std::string& key, const std::string& value);
  void SetStateInt(const std::string& key, int value);  // writes the number as decimal text

  // The stored text, or def when the name was never set.
  std::string GetState(const std::string& key, const std::string& def = "") const;
  // The stored value read as a number (leading digits; 0 when not a number), or def when never set.
  int GetStateInt(const std::string& key, int def = 0) const;
  bool HasState(const std::string& key) const { return mValues.count(key) != 0; }

  // True when "mute" holds a non-zero number.
  bool QueryMuteGame() const { return GetStateInt("mute", 0) != 0; }

  // Listeners are not owned; one added twice is notified once. Safe to call from a notification.
  void AddListener(TGameStateListener* listener);
  void RemoveListener(TGameStateListener* listener);

  // Forgets every value (listeners stay); between tests.
  void Clear() { mValues.clear(); }

 private:
  std::map<std::string, std::string> mValues;
  std::vector<TGameStateListener*> mListeners;
};

}  // namespace engine
