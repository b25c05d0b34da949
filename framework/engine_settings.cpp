/*
 * Writes a fixed set of names and values through engine::SetConfig, taking the encryption key from
 * the configuration that is already loaded.
 */
#include "framework/engine_settings.h"

#include <cstdio>
#include <string>

#include "platform/config.h"
#include "platform/log.h"

namespace {
const char* const kMedalNames[15] = {
    "garvo_coincollector", "garvo_crackerpacker", "garvo_flagwaver",    "garvo_maximumscore",
    "garvo_dashingescape", "garvo_yohoho",        "garvo_masquerade",   "garvo_captaingarvo",
    "garvo_treasure",      "garvo_turtlesteed",   "garvo_inventtrampoline", "garvo_clownpirate",
    "garvo_skullcracker",  "garvo_ballooning",    "garvo_adventuregamer",
};

// Appends n in decimal, so "pfgamemedalname" and 3 give "pfgamemedalname3". snprintf cuts the
// result at 63 characters.
std::string Numbered(const char* base, int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s%d", base, n);
  return buf;
}

// The key lives in the content's settings, never in the code.
std::string EncryptionKey() {
  std::string key = engine::GetConfig("encryptionkey");
  // A wrong length is only logged; the key is returned unchanged and the remaining settings are
  // still made.
  if (key.size() != 12)
    engine::Log("ApplyEngineSettings: the setting \"encryptionkey\" should hold 12 characters (it holds %zu)",
                key.size());
  return key;
}
}  // namespace

void ApplyEngineSettings() {
  using engine::SetConfig;
  SetConfig("publisher", "Corvane");
  SetConfig("gamename", "garvo");
  SetConfig("softwaretextureculling", "1");
  SetConfig("encryptionkey", EncryptionKey());
  SetConfig("pfgamehandle", "garvo");
  SetConfig(Numbered("pfgamemodename", 1), "garvo_story_mode");
  // The setting names count from 1 and the array from 0: kMedalNames[0] goes under
  // "pfgamemedalname1" and kMedalNames[14] under "pfgamemedalname15".
  for (int i = 0; i < 15; ++i) SetConfig(Numbered("pfgamemedalname", i + 1), kMedalNames[i]);
  SetConfig("deferfirststream", "1");
  SetConfig("nojit", "1");
  SetConfig("vsync", "1");
}
