// The score service under load on loopback: clients side by side submit
// scores (and read the top list after every fourth) over HTTPS, against the
// floor of the same rows inserted one transaction each by a plain SQLite loop
// in the same run. Counters: submissions a second for both, their ratio, and
// rows lost or doubled (both must be 0).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <thread>

#include "support/test_cert.h"
#include "tools/scored/load_driver.h"
#include "tools/scored/server.h"
#include "tools/scored/store.h"

namespace {

constexpr int kRounds = 5;

void BM_ScoreServiceLoad(benchmark::State& state) {
  scored::LoadPlan plan;
  plan.clients = static_cast<int>(state.range(0));
  plan.perClient = static_cast<int>(state.range(1)) / plan.clients;
  double served = 0, floor = 0;
  int64_t lost = 0, doubled = 0, failures = 0;
  for (auto _ : state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("garvo_scored_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
      garvo_test::TestCert cert = garvo_test::MakeTestCert(dir.string(), "bench", {"IP:127.0.0.1"});
      scored::Store store((dir / "scores.db").string());
      scored::Server server(store, cert.certFile, cert.keyFile);
      const int port = server.Bind("127.0.0.1", 0);
      std::thread run([&] { server.Run(); });
      // The service and the floor take turns, a fifth of the rows at a time, so that
      // a disk that other work slows down for a while slows both alike.
      scored::LoadPlan round = plan;
      round.perClient = plan.perClient / kRounds;
      for (int r = 0; r < kRounds; ++r) {
        round.first = r * round.perClient;
        const scored::LoadResult result = scored::DriveLoad(port, cert.certFile, round);
        served += result.seconds;
        failures += result.failures;
        floor += scored::PlainInsertLoop((dir / "plain.db").string(), round);
      }
      server.Stop();
      run.join();
      plan.perClient = round.perClient * kRounds;
      const scored::RowCheck check = scored::CheckRows((dir / "scores.db").string(), plan);
      lost += check.lost;
      doubled += check.doubled;
    }
    std::filesystem::remove_all(dir);
  }
  const double n = static_cast<double>(plan.clients) * plan.perClient * static_cast<double>(state.iterations());
  state.counters["service_per_s"] = n / served;
  state.counters["plain_loop_per_s"] = n / floor;
  state.counters["ratio"] = floor / served;
  state.counters["lost"] = static_cast<double>(lost);
  state.counters["doubled"] = static_cast<double>(doubled);
  state.counters["failed"] = static_cast<double>(failures);
  if (lost || doubled || failures) state.SkipWithError("rows were lost, doubled or refused");
}

// clients, submissions in all
BENCHMARK(BM_ScoreServiceLoad)->Args({4, 4000})->Args({8, 4000})->Args({16, 4000})->Unit(benchmark::kMillisecond)->Iterations(1)
    ->UseRealTime();

}  // namespace
