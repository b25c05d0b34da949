/*
 * Keeps all settings in one sorted map shared by loading, overrides and lookups. A load adds or
 * replaces entries without clearing older ones, so the last writer of a key wins.
 */
#include "platform/config.h"

#include <cstdlib>
#include <map>
#include <string>
#include <pugixml.hpp>

#include "platform/files.h"
#include "platform/log.h"

namespace engine {
namespace {
std::map<std::string, std::string>& Settings() {
  // Built on first use, so it doesn't depend on the order in which static objects are initialised.
  static std::map<std::string, std::string> s;
  return s;
}
std::string g_loadError;

bool Fail(const std::string& why) {
  g_loadError = why;
  Log("LoadConfig: %s", why.c_str());
  return false;
}
}  // namespace

const std::string& ConfigLoadError() { return g_loadError; }

bool LoadConfigFile(const std::string& name) {
  g_loadError.clear();
  std::string text;
  if (!ReadWholeFile(name, text)) return Fail("cannot read " + name);
  pugi::xml_document doc;
  pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
  if (!r)
    return Fail(name + " line " + std::to_string(LineOfOffset(text, r.offset)) + ": " + r.description());
  pugi::xml_node root = doc.child("settings");
  if (!root) return Fail(name + " has no <settings> element");
  for (pugi::xml_node n : root.children("setting")) {
    const char* key = n.attribute("name").as_string();
    if (!*key) continue;
    // A setting without a value attribute is stored as "", so HasConfig finds it although
    // GetConfig looks the same as for a missing key.
    Settings()[key] = n.attribute("value").as_string();
  }
  return true;
}

bool LoadConfig() { return LoadConfigFile("::assets/settings.xml"); }

void SetConfig(const std::string& key, const std::string& value) { Settings()[key] = value; }

std::string GetConfig(const std::string& key) {
  auto it = Settings().find(key);
  return it == Settings().end() ? std::string() : it->second;
}

bool HasConfig(const std::string& key) { return Settings().count(key) != 0; }

bool GetSettingFlag(const std::string& key) {
  std::string v = GetConfig(key);
  // Text that is not a number converts to 0, so "true" counts as off while "1" and "0.5" count as
  // on.
  return std::strtod(v.c_str(), nullptr) != 0.0;
}

std::vector<std::string> ConfigKeysStartingWith(const std::string& prefix) {
  std::vector<std::string> keys;
  // Keys with the same prefix sit next to each other in the sorted map, so the walk ends at the
  // first mismatch.
  for (auto it = Settings().lower_bound(prefix); it != Settings().end() && it->first.rfind(prefix, 0) == 0; ++it)
    keys.push_back(it->first);
  return keys;
}

void ClearConfig() { Settings().clear(); }

}  // namespace engine
