#pragma once
// Engine settings: a flat map of string keys to string values.
// LoadConfig reads "::assets/settings.xml"; --set key=value overrides after it.
#include <string>
#include <vector>

namespace engine {

bool LoadConfig();                          // "::assets/settings.xml"; false when missing or malformed
bool LoadConfigFile(const std::string& name);
// Why the last LoadConfig failed ("" after one that worked), for a report once
// the game can show one.
const std::string& ConfigLoadError();
void SetConfig(const std::string& key, const std::string& value);
std::string GetConfig(const std::string& key);  // "" when missing
bool HasConfig(const std::string& key);
std::vector<std::string> ConfigKeysStartingWith(const std::string& prefix);  // in key order
bool GetSettingFlag(const std::string& key);    // true when the value converts to a non-zero number
void ClearConfig();                              // tests

}  // namespace engine
