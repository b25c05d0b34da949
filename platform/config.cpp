#include "platform/config.h"

#include <cstdlib>
#include <map>
#include <pugixml.hpp>

#include "platform/files.h"
#include "platform/log.h"

namespace engine {
namespace {
std::map<std::string, std::string>& Settings() {
  static std::map<std::string, std::string> s;
  return s;
}
}  // namespace

bool LoadConfigFile(const std::string& name) {
  std::string text;
  if (!ReadWholeFile(name, text)) {
    Log("LoadConfig: cannot read %s", name.c_str());
    return false;
  }
  pugi::xml_document doc;
  pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
  if (!r) {
    Log("LoadConfig: %s line %d: %s", name.c_str(), LineOfOffset(text, r.offset), r.description());
    return false;
  }
  pugi::xml_node root = doc.child("settings");
  if (!root) {
    Log("LoadConfig: %s has no <settings> element", name.c_str());
    return false;
  }
  for (pugi::xml_node n : root.children("setting")) {
    const char* key = n.attribute("name").as_string();
    if (!*key) continue;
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
  return std::strtod(v.c_str(), nullptr) != 0.0;
}

std::vector<std::string> ConfigKeysStartingWith(const std::string& prefix) {
  std::vector<std::string> keys;
  for (auto it = Settings().lower_bound(prefix); it != Settings().end() && it->first.rfind(prefix, 0) == 0; ++it)
    keys.push_back(it->first);
  return keys;
}

void ClearConfig() { Settings().clear(); }

}  // namespace engine
