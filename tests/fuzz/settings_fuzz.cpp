// libFuzzer target: the settings loader must load or refuse any bytes, and what it
// loaded must go through the start-up's settings and the font look-ups without faults.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "framework/engine_settings.h"
#include "platform/config.h"
#include "platform/render/fonts.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
std::filesystem::path gDir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gDir = garvo_fuzz::ScratchDir("settings");
  garvo_fuzz::StartFiles(gDir, gDir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  garvo_fuzz::WriteFile(gDir / "settings.xml", data, size);
  engine::ClearConfig();
  engine::SetConfig("kept", "1");
  if (!engine::LoadConfig()) {
    if (engine::GetConfig("kept") != "1") __builtin_trap();  // a refused file changes nothing
    return 0;
  }
  ApplyEngineSettings();
  if (engine::GetConfig("gamename") != "garvo") __builtin_trap();
  for (const std::string& key : engine::ConfigKeysStartingWith("font.")) engine::ResolveFontFile(key.substr(5));
  for (const char* key : {"vsync", "hiscorelocal", "hiscoreanon", "voiceoveractive"}) engine::GetSettingFlag(key);
  return 0;
}
