#include "tests/fuzz/fuzz_support.h"

#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/config.h"
#include "platform/engine_main.h"
#include "platform/files.h"
#include "platform/log.h"

namespace garvo_fuzz {

std::filesystem::path ScratchDir(const std::string& name) {
  std::filesystem::path dir = std::filesystem::current_path() / (name + "_scratch");
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  return dir;
}

void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  WriteFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void StartFiles(const std::filesystem::path& content, const std::filesystem::path& user) {
  engine::SetLogToStderr(false);
  if (!engine::InitFileSystem({content.string()}, user.string())) std::abort();
}

void StartEngine(const std::filesystem::path& content, const std::filesystem::path& user) {
  engine::SetLogToStderr(false);
  if (!std::filesystem::exists(content / "scripts/mainloop.lua")) WriteFile(content / "scripts/mainloop.lua", "");
  std::vector<std::string> args = {"garvo", "--headless", "--assets", content.string(), "--user", user.string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  engine::EngineOptions o = engine::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (!o.error.empty() || !engine::PreInit(o)) std::abort();
  engine::SetConfig("encryptionkey", "fuzzfuzzfuzz");
  if (!engine::EngineStart({})) std::abort();
}

void Frame() { engine::EngineFrame(); }

}  // namespace garvo_fuzz
