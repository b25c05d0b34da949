// The game runs on one thread: after a headless start on the bundled demo, a
// scene load and frames of play, the process holds only the main thread, SDL's
// own threads and the job pool's (at most two).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/engine_settings.h"
#include "app/startup.h"
#include "platform/config.h"
#include "platform/engine_main.h"
#include "platform/job_pool.h"
#include "platform/log.h"
#include "runtime/scene/scene.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_THREAD__)
constexpr int kSanitizerThreads = 1;  // ThreadSanitizer's own, under the process's name
#else
constexpr int kSanitizerThreads = 0;
#endif

// The names of the process's threads but the calling one, as the system lists them.
std::vector<std::string> OtherThreads() {
  std::vector<std::string> names;
  const std::string self = std::to_string(gettid());
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    if (task.path().filename() == self) continue;
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    names.push_back(name);
  }
  return names;
}

std::string ProcessName() {
  std::ifstream comm("/proc/self/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

// What is not SDL's own nor the pool's; how many are the pool's.
void Check(const char* when) {
  SCOPED_TRACE(when);
  int pool = 0, sanitizer = 0;
  for (const std::string& name : OtherThreads()) {
    if (name == engine::TJobPool::kThreadName) ++pool;
    else if (name == ProcessName() && sanitizer < kSanitizerThreads) ++sanitizer;
    else EXPECT_EQ(name.rfind("SDL", 0), 0u) << "a thread that is neither SDL's nor the pool's: " << name;
  }
  EXPECT_LE(pool, static_cast<int>(engine::TJobPool::kMaxThreads));
  EXPECT_EQ(pool, static_cast<int>(engine::TJobPool::Get().ThreadCount()));
}

TEST(ThreadCountTest, AStartASceneLoadAndPlayKeepToTheMainThreadSdlAndThePool) {
  garvo_test::TempDir user;
  std::vector<std::string> args = {"garvo", "--headless", "--assets", GARVO_DEFAULT_ASSETS, "--user", user.str()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  engine::SetLogToStderr(false);
  ASSERT_TRUE(engine::PreInit(engine::ParseCommandLine(static_cast<int>(argv.size()), argv.data())));
  engine::LoadConfig();
  ApplyEngineSettings();
  ASSERT_TRUE(engine::EngineStart({pfInit, GameEventHook, GameDraw, GameUpdate, GameShutdown}));
  ASSERT_TRUE(engine::EngineFrame());
  EXPECT_TRUE(engine::TJobPool::Get().IsRunning());
  Check("after the start and the first frame");

  ASSERT_NE(GetMainScene(), nullptr);
  ASSERT_TRUE(GetMainScene()->LoadSceneByName("beach"));
  Check("after a scene load");
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(engine::EngineFrame());
  Check("after frames in the scene");

  engine::EngineStop();
  EXPECT_FALSE(engine::TJobPool::Get().IsRunning());
  for (const std::string& name : OtherThreads()) EXPECT_NE(name, engine::TJobPool::kThreadName) << "the stop joins the pool";
  engine::SetLogToStderr(true);
}

}  // namespace
