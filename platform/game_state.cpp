/*
 * Keeps one process-wide map of named text values and passes writes on to a list of listeners.
 * Numbers are turned into decimal text on the way in and parsed on the way out, so SetStateInt and
 * the "++" form end in the same map. A write with an empty key is dropped before it reaches the
 * map or the listeners.
 */
#include "platform/game_state.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

TGameState* TGameState::GetInstance() {
  static TGameState instance;
  return &instance;
}

namespace {
int ToInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }
}  // namespace

void TGameState::SetState(const std::string& key, const std::string& value) {
  if (key.empty()) return;
  // With "lives" holding "3", the key "++lives" stores "4". A bare "++" names nothing and is
  // stored like an ordinary key.
  if (key.size() > 2 && key.compare(0, 2, "++") == 0) {
    const std::string name = key.substr(2);
    mValues[name] = std::to_string(GetStateInt(name, 0) + 1);
  } else {
    mValues[key] = value;
  }
  // A listener may add or remove listeners while we tell them: walk a copy and
  // skip anyone who left meanwhile.
  const std::vector<TGameStateListener*> listeners = mListeners;
  // A listener added during this walk is not in the copy and first hears of the next write.
  for (TGameStateListener* l : listeners) {
    if (std::find(mListeners.begin(), mListeners.end(), l) == mListeners.end()) continue;
    l->OnGameStateSet(key, value);
  }
}

void TGameState::SetStateInt(const std::string& key, int value) { SetState(key, std::to_string(value)); }

std::string TGameState::GetState(const std::string& key, const std::string& def) const {
  auto it = mValues.find(key);
  return it == mValues.end() ? def : it->second;
}

int TGameState::GetStateInt(const std::string& key, int def) const {
  auto it = mValues.find(key);
  return it == mValues.end() ? def : ToInt(it->second);
}

void TGameState::AddListener(TGameStateListener* listener) {
  if (!listener) return;
  if (std::find(mListeners.begin(), mListeners.end(), listener) == mListeners.end()) mListeners.push_back(listener);
}

void TGameState::RemoveListener(TGameStateListener* listener) {
  mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), listener), mListeners.end());
}

}  // namespace engine
