/*
 * Applies the start-up settings to an emptied config and compares the stored values, so leftovers
 * from earlier tests cannot pass for settings made here.
 */
#include <gtest/gtest.h>

#include "framework/engine_settings.h"
#include "platform/config.h"

TEST(EngineSettings, StartUpSettingsAndKeyFromContent) {
  engine::ClearConfig();
  // Set beforehand, and expected to come through ApplyEngineSettings unchanged.
  engine::SetConfig("encryptionkey", "abcdefghijkl");
  ApplyEngineSettings();
  struct Case {
    const char* key;
    const char* value;
  } cases[] = {
      {"publisher", "Corvane"},        {"gamename", "garvo"},
      {"softwaretextureculling", "1"}, {"encryptionkey", "abcdefghijkl"},
      {"pfgamehandle", "garvo"},       {"pfgamemodename1", "garvo_story_mode"},
      {"pfgamemedalname1", "garvo_coincollector"},
      {"pfgamemedalname11", "garvo_inventtrampoline"},
      {"pfgamemedalname15", "garvo_adventuregamer"},
      {"deferfirststream", "1"},       {"nojit", "1"},
      {"vsync", "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::GetConfig(c.key), c.value) << c.key;
  // The medal names must end at 15.
  EXPECT_FALSE(engine::HasConfig("pfgamemedalname16"));
  engine::ClearConfig();
}
