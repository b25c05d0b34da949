// Start to the first presented frame of the title screen: the game headless
// with "--frames 1" on the bundled demo and a fresh user folder, against a
// program that only starts SDL and Lua and presents one frame, both as whole
// processes in turn in the same run.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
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

// One run of a program, spawn to exit, in seconds; false when it failed.
bool Time(const std::vector<std::string>& args, double& seconds) {
  auto t0 = std::chrono::steady_clock::now();
  bool ok = Run(args);
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return ok;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The game and the peer in turn, one run each per iteration (which goes first
// alternates), so that the machine's speed drifting during the run lands on
// both alike; the aim is on the ratio of their medians. The first start, which
// makes the profile's stores, is timed on its own.
void BM_StartToFirstFrame(benchmark::State& state) {
  fs::path user = fs::temp_directory_path() / "garvo_bench_startup_user";
  fs::remove_all(user);
  fs::create_directories(user);
  const std::vector<std::string> game{GARVO_APP, "--headless", "--frames", "1", "--user", user.string(),
                                      "--assets", GARVO_ASSETS};
  const std::vector<std::string> peer{GARVO_FIRST_FRAME_PEER};
  double first = 0;
  if (!Time(game, first)) {
    state.SkipWithError(("failed: " + game[0]).c_str());
    return;
  }
  std::vector<double> games, peers;
  for (auto _ : state) {
    double g = 0, p = 0;
    const bool ok = games.size() % 2 == 0 ? Time(peer, p) && Time(game, g) : Time(game, g) && Time(peer, p);
    if (!ok) {
      state.SkipWithError("the game or the peer failed");
      break;
    }
    games.push_back(g);
    peers.push_back(p);
    state.SetIterationTime(g);
  }
  fs::remove_all(user);
  const double gameMedian = Median(games), peerMedian = Median(peers);
  state.counters["game_ms"] = gameMedian * 1e3;
  state.counters["peer_ms"] = peerMedian * 1e3;
  state.counters["ratio"] = peerMedian > 0 ? gameMedian / peerMedian : 0;
  state.counters["first_start_ms"] = first * 1e3;
}

}  // namespace

BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
