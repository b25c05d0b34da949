// Start to the first presented frame of the title screen: the game headless
// with "--frames 1" on the bundled demo and a fresh user folder, against a
// program that only starts SDL and Lua and presents one frame, both as whole
// processes in the same run.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs a program to its end; false when it cannot start or fails.
bool Run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Measure(benchmark::State& state, const std::vector<std::string>& args) {
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    bool ok = Run(args);
    auto t1 = std::chrono::steady_clock::now();
    if (!ok) {
      state.SkipWithError(("failed: " + args[0]).c_str());
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
}

void BM_StartToFirstFrame_Game(benchmark::State& state) {
  fs::path user = fs::temp_directory_path() / "garvo_bench_startup_user";
  fs::remove_all(user);
  fs::create_directories(user);
  Measure(state, {GARVO_APP, "--headless", "--frames", "1", "--user", user.string(), "--assets", GARVO_ASSETS});
  fs::remove_all(user);
}

void BM_StartToFirstFrame_SdlLuaPeer(benchmark::State& state) { Measure(state, {GARVO_FIRST_FRAME_PEER}); }

}  // namespace

BENCHMARK(BM_StartToFirstFrame_Game)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartToFirstFrame_SdlLuaPeer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
