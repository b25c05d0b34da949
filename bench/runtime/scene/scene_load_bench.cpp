// Loading the demo's first scene (the beach) by name in the running game, headless,
// against decoding the same image files (background, atlases, actor sheets) with
// SDL_image alone, in the same run. The game is started the way a player's run
// starts (the real init on the bundled demo); before each load the image cache
// is emptied, so every load decodes its pictures as the first visit does. A
// second floor reads and decodes the same files with the game's decoder on the
// game's job pool, the aim's measure.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "framework/asset_cache.h"
#include "app/startup.h"
#include "platform/engine_main.h"
#include "platform/files.h"
#include "platform/job_pool.h"
#include "platform/log.h"
#include "platform/render/image_decode.h"
#include "runtime/scene/scene.h"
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

// The same files read and decoded by the game's own decoder on the game's job
// pool, largest first, as a load queues them: what decoding them there costs at best.
void DecodeImagesOnThePool() {
  std::mutex m;
  std::condition_variable done;
  size_t left = 0;
  for (const char* name : kBeachImages) {
    auto job = [&, name] {
      std::string bytes;
      engine::TDecodedImage image;
      std::string why;
      if (engine::ReadContentFileQuietly(name, bytes)) benchmark::DoNotOptimize(engine::DecodeImageDirect(bytes, image, why));
      std::lock_guard<std::mutex> lock(m);
      if (--left == 0) done.notify_one();
    };
    {
      std::lock_guard<std::mutex> lock(m);
      ++left;
    }
    if (!engine::TJobPool::Get().Post(job, static_cast<size_t>(engine::ContentFileSize(name)))) job();  // no pool: here
  }
  std::unique_lock<std::mutex> lock(m);
  done.wait(lock, [&] { return left == 0; });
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

void BM_SceneLoadVsPoolDecode(benchmark::State& state) {
  if (ReadyToLoad(state))
    garvo_bench::RunPaired(
        state, "scene", [] { LoadBeach(); }, [] { DecodeImagesOnThePool(); });
}

}  // namespace

BENCHMARK(BM_SceneLoadVsDecode)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SceneLoadVsPoolDecode)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
