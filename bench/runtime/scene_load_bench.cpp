// Loading the demo's first scene (the beach) by name in the running game, headless,
// against decoding the same image files (background, atlases, actor sheets) with
// SDL_image alone, in the same run. The game is started the way a player's run
// starts (the real init on the bundled demo); before each load the image cache
// is emptied, so every load decodes its pictures as the first visit does. A
// second floor decodes the same files side by side on the game's number of threads.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "framework/asset_cache.h"
#include "framework/startup.h"
#include "platform/engine_main.h"
#include "platform/log.h"
#include "runtime/scene.h"
#include "support/paired_timing.h"

namespace {

namespace fs = std::filesystem;

// What a beach visit decodes: its background and atlas, the HUD atlas every
// scene loads, and the sheets of the actors it shows.
const char* const kBeachImages[] = {
    "quest/beach/background.jpg", "quest/beach/pieces.png", "quest/hud/pieces.png",
    "quest/actors/garvo_sheet.png", "quest/items/crackers.png",
};

bool StartGame() {
  static bool started = false, ok = false;
  if (started) return ok;
  started = true;
  fs::path user = fs::temp_directory_path() / "garvo_bench_scene_load_user";
  fs::remove_all(user);
  fs::create_directories(user);
  std::vector<std::string> args = {"garvo_bench", "--headless", "--assets", GARVO_ASSETS, "--user", user.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  engine::SetLogToStderr(false);
  ok = engine::PreInit(engine::ParseCommandLine(static_cast<int>(argv.size()), argv.data())) &&
       engine::EngineStart({pfInit, GameEventHook, GameDraw, GameUpdate, GameShutdown}) && GetMainScene();
  // The game shuts down as it does at its end, before the statics it uses go.
  std::atexit([] { engine::EngineStop(); });
  return ok;
}

bool LoadBeach() {
  ClearAssetCache();
  return GetMainScene()->LoadSceneByName("beach");
}

void DecodeImages() {
  for (const char* name : kBeachImages) {
    SDL_Surface* s = IMG_Load((fs::path(GARVO_ASSETS) / name).c_str());
    benchmark::DoNotOptimize(s);
    SDL_FreeSurface(s);
  }
}

// The same files on as many threads as the game decodes pictures with (four at
// most), started for each round: what decoding them side by side costs at best.
void DecodeImagesOnThreads() {
  constexpr size_t kCount = sizeof kBeachImages / sizeof kBeachImages[0];
  const unsigned threads = std::min<unsigned>(4, std::max(1u, std::thread::hardware_concurrency() - 1));
  std::atomic<size_t> next{0};
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      for (size_t i; (i = next++) < kCount;) {
        SDL_Surface* s = IMG_Load((fs::path(GARVO_ASSETS) / kBeachImages[i]).c_str());
        benchmark::DoNotOptimize(s);
        SDL_FreeSurface(s);
      }
    });
  for (std::thread& t : pool) t.join();
}

bool ReadyToLoad(benchmark::State& state) {
  if (!StartGame()) {
    state.SkipWithError("the game did not start");
    return false;
  }
  for (const char* name : kBeachImages)
    if (!fs::exists(fs::path(GARVO_ASSETS) / name)) {
      state.SkipWithError((std::string("missing ") + name).c_str());
      return false;
    }
  if (!LoadBeach() || GetMainScene()->name != "beach") {
    state.SkipWithError("the beach did not load");
    return false;
  }
  return true;
}

void BM_SceneLoadVsDecode(benchmark::State& state) {
  if (ReadyToLoad(state))
    garvo_bench::RunPaired(
        state, "scene", [] { LoadBeach(); }, [] { DecodeImages(); });
}

void BM_SceneLoadVsThreadedDecode(benchmark::State& state) {
  if (ReadyToLoad(state))
    garvo_bench::RunPaired(
        state, "scene", [] { LoadBeach(); }, [] { DecodeImagesOnThreads(); });
}

}  // namespace

BENCHMARK(BM_SceneLoadVsDecode)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SceneLoadVsThreadedDecode)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
