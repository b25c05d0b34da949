#include <map>
#include <memory>

#include "platform/sound/sound.h"
#include "platform/window/draw.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<TSound>>& Sounds() {
  static std::map<std::string, std::shared_ptr<TSound>> sounds;
  return sounds;
}
}  // namespace

void PlayWindowSound(const std::string& name) {
  if (name.empty()) return;
  auto it = Sounds().find(name);
  // A sound that failed to load is remembered as missing, so it is logged once.
  if (it == Sounds().end()) it = Sounds().emplace(name, TSound::Get(name)).first;
  if (it->second) it->second->Play(false, 0);
}

void ClearWindowSounds() { Sounds().clear(); }

}  // namespace engine
