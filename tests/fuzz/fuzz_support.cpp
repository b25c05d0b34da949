/*
 * Gives a fuzz target its folders, its input file and as much of the engine as its loader needs. A
 * target makes a scratch folder first, then calls either StartFiles or StartEngine once, and after
 * that writes a file for each input and may run frames. Set-up that fails aborts the process, so
 * no run goes on without the loader it is meant to test.
 */
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <vector>

#include "platform/config.h"
#include "platform/engine_main.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/window/window_manager.h"

namespace garvo_fuzz {

std::filesystem::path ScratchDir(const std::string& name) {
  // In memory where the system offers it: the stores sync every commit to the disk.
  const std::filesystem::path here = std::filesystem::current_path(), shm = "/dev/shm";
  char tag[32];
  // Hashing the working folder keeps build trees apart: the "anim" target gets garvo_fuzz_, 16 hex
  // digits (on a 64-bit system) and _anim.
  std::snprintf(tag, sizeof tag, "%016zx", std::hash<std::string>{}(here.string()));
  std::filesystem::path dir = std::filesystem::is_directory(shm)
                                  ? shm / ("garvo_fuzz_" + std::string(tag) + "_" + name)
                                  : here / (name + "_scratch");
  std::error_code ec;
  // Errors are swallowed here, while create_directories below throws if the folder cannot be made.
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  return dir;
}

void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  // Callers may name a folder that does not exist yet, as the layout target does with "layouts".
  std::filesystem::create_directories(path.parent_path());
  // Truncating matters because inputs reuse one file name: a short input must not keep the tail of
  // a longer one.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  WriteFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void EmptyDir(const std::filesystem::path& dir) {
  // The folder itself stays, since it may be mounted as the user folder.
  for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(e.path());
}

void SetEncryptionKey() { engine::SetConfig("encryptionkey", "fuzzfuzzfuzz"); }

void StartFiles(const std::filesystem::path& content, const std::filesystem::path& user) {
  engine::SetLogToStderr(false);
  if (!engine::InitFileSystem({content.string()}, user.string())) std::abort();
}

namespace {
bool UpdateWindows(float seconds) {
  // Looked up on each call, so a frame without a window manager simply answers true.
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  return wm ? wm->Update(seconds) : true;
}
bool DrawWindows() {
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  return wm ? wm->Draw() : true;
}
}  // namespace

void StartEngine(const std::filesystem::path& content, const std::filesystem::path& user, bool withWindows) {
  engine::SetLogToStderr(false);
  // An empty main loop script stands in only when the target has not written its own.
  if (!std::filesystem::exists(content / "scripts/mainloop.lua")) WriteFile(content / "scripts/mainloop.lua", "");
  std::vector<std::string> args = {"garvo", "--headless", "--assets", content.string(), "--user", user.string()};
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change or go away before the command
  // line is parsed.
  for (std::string& a : args) argv.push_back(a.data());
  engine::EngineOptions o = engine::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (!o.error.empty() || !engine::PreInit(o)) std::abort();
  // Must come before EngineStart, so that the key is there for any store opened from then on.
  SetEncryptionKey();
  engine::EngineCallbacks callbacks;
  if (withWindows) {
    callbacks.update = UpdateWindows;
    callbacks.draw = DrawWindows;
  }
  if (!engine::EngineStart(callbacks)) std::abort();
}

void Frame() { engine::EngineFrame(); }

}  // namespace garvo_fuzz
