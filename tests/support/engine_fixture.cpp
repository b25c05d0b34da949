/*
 * Gives tests private folders and runs the file system or the whole engine on them. The engine's
 * mounts and configuration are shared by the process, so each TearDown resets them for the next
 * test. Start goes through the same command line parsing as a real launch, and Frames then steps
 * the loop by hand until Stop.
 */
#include "support/engine_fixture.h"

#include <fstream>
#include <random>

#include "platform/config.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace garvo_test {

TempDir::TempDir() {
  std::random_device rd;
  fs::path base = fs::temp_directory_path();
  for (;;) {
    fs::path p = base / ("garvo_test_" + std::to_string(rd()));
    std::error_code ec;
    // Answers false when the folder already exists, so a name in use leads to another draw instead
    // of a shared folder.
    if (fs::create_directory(p, ec)) {
      mPath = p;
      break;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // The overload with an error code is used because a destructor must not throw; a failed removal
  // just leaves the folder behind.
  fs::remove_all(mPath, ec);
}

void TempDir::Write(const std::string& relative, const std::string& contents) const {
  fs::path p = mPath / relative;
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << contents;
}

void FileSystemTest::SetUp() { Remount(); }
void FileSystemTest::TearDown() {
  engine::ShutdownFileSystem();
  engine::ClearConfig();
}
void FileSystemTest::Remount() { ASSERT_TRUE(engine::InitFileSystem({content.str()}, user.str())); }

bool EngineTest::Start(engine::EngineCallbacks callbacks, std::vector<std::string> extraArgs) {
  std::vector<std::string> args = {"garvo", "--headless", "--assets", content.str(), "--user", user.str()};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which therefore must not change or go away until
  // parsing is done.
  for (auto& a : args) argv.push_back(a.data());
  engine::EngineOptions o = engine::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (!o.error.empty() || !engine::PreInit(o)) return false;
  engine::LoadConfig();
  engine::ApplyCommandLineSettings();
  started = engine::EngineStart(callbacks);
  return started;
}

bool EngineTest::Frames(int n) {
  for (int i = 0; i < n; ++i)
    if (!engine::EngineFrame()) return false;
  return true;
}

void EngineTest::Stop() {
  // Makes a second call harmless: a test may stop the engine itself to look at exitCode, and
  // TearDown calls Stop again.
  if (!started) return;
  exitCode = engine::EngineStop();
  started = false;
}

void EngineTest::TearDown() {
  // The engine stops before its files are unmounted. The two calls after it also run when Start
  // gave up halfway.
  Stop();
  engine::ShutdownFileSystem();
  engine::ClearConfig();
}

}  // namespace garvo_test
