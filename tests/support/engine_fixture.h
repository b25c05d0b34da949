#pragma once
// In-process engine for unit tests: the real platform, headless, on a content
// folder of the test's own; frames are stepped by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine_main.h"

namespace garvo_test {

// A fresh temporary folder, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return mPath; }
  std::string str() const { return mPath.string(); }
  // Writes a file below the folder (folders created as needed).
  void Write(const std::string& relative, const std::string& contents) const;

 private:
  std::filesystem::path mPath;
};

// Mounts content and user folders without starting the loop (for file and store tests).
class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Remounts after writing content files.
  void Remount();
  TempDir content;
  TempDir user;
};

// Starts the whole engine headless with the callbacks given (defaults do nothing).
class EngineTest : public ::testing::Test {
 protected:
  void TearDown() override;
  // Content files are written into `content` before Start.
  bool Start(engine::EngineCallbacks callbacks = {}, std::vector<std::string> extraArgs = {});
  // Runs n frames; false when the loop ended.
  bool Frames(int n);
  void Stop();

  TempDir content;
  TempDir user;
  bool started = false;
  int exitCode = 0;
};

}  // namespace garvo_test
