// One frame of a scene (headless software renderer): three 1600 x 600 layers
// (an opaque background and two mostly transparent overlays) and 50 animated
// actors walking, scrolled by the camera, drawn by tScene::Draw, against the
// floor of the same pictures drawn with plain SDL calls in the same run.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "framework/asset_cache.h"
#include "platform/clock.h"
#include "support/paired_timing.h"
#include "platform/engine_main.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/render/animated_sprite.h"
#include "runtime/actor/actor.h"
#include "framework/game_clocks.h"
#include "runtime/game/pause.h"
#include "runtime/scene/scene.h"

namespace {

namespace fs = std::filesystem;
// kFrameMs goes both into the animation file and into FloorFrame's frame choice, so the two
// animate at the same rate.
constexpr int kLayers = 3, kActors = 50, kWorldWidth = 1600, kFrameMs = 80;
constexpr float kCameraX = 400;

// Holds what both kinds of frame draw from: the engine scene, and separate SDL textures of the
// same pictures for the floor.
struct Bench {
  fs::path dir;
  std::unique_ptr<tScene> scene;
  std::vector<SDL_Texture*> floorLayers;
  SDL_Texture* floorSheet = nullptr;
};

// Paints a picture pixel by pixel. fn is a plain function pointer, so the lambdas passed in cannot
// capture; the seed carries the layer number to them instead. Rows are found through pitch, since
// a surface may pad them.
void SavePng(const fs::path& p, int w, int h, uint32_t (*fn)(int, int, int), int seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = fn(x, y, seed);
  fs::create_directories(p.parent_path());
  IMG_SavePNG(s, p.c_str());
  SDL_FreeSurface(s);
}

// Needs the engine's renderer, so it can run only after EngineStart. The texture has its own
// pixels, so the surface is freed at once.
SDL_Texture* FloorTexture(const fs::path& p) {
  SDL_Surface* s = IMG_Load(p.c_str());
  SDL_Texture* t = SDL_CreateTextureFromSurface(engine::TPlatform::GetInstance()->GetSDLRenderer(), s);
  SDL_FreeSurface(s);
  return t;
}

// Writes the pictures and animation file, starts the engine on that directory, then fills the
// scene. Later calls return the same Bench, so the engine starts once for both benchmarks.
Bench* Build() {
  static Bench* bench = nullptr;
  if (bench) return bench;
  bench = new Bench;  // lives for the whole run, like the engine it draws with
  // The process id keeps concurrent runs out of each other's files.
  bench->dir = fs::temp_directory_path() / ("garvo_scene_bench_" + std::to_string(getpid()));
  fs::create_directories(bench->dir);
  engine::SetLogToStderr(false);
  // Layer 0 is opaque. The overlays show one 40-pixel square in three at alpha 200: in layer 1,
  // pixel (80, 0) gives (2 + 0 + 1) % 3 = 0 and is drawn, while (0, 0) gives 1 and is clear.
  for (int i = 0; i < kLayers; ++i)
    SavePng(bench->dir / ("layer" + std::to_string(i) + ".png"), kWorldWidth, 600,
            [](int x, int y, int s) -> uint32_t {
              uint32_t a = s == 0 ? 255u : ((x / 40 + y / 40 + s) % 3 == 0 ? 200u : 0u);
              return a << 24 | ((x * 3 + s * 50) & 255) << 16 | ((y * 5) & 255) << 8 | (s * 60 & 255);
            },
            i);
  // A sheet of 4 by 2 cells, 64 pixels each; only columns 9 to 55 of a cell are opaque.
  SavePng(bench->dir / "sheet.png", 256, 128, [](int x, int y, int) -> uint32_t {
    return ((x % 64 > 8 && x % 64 < 56) ? 0xff000000u : 0u) | (x & 255) << 16 | (y * 2 & 255) << 8 | 0x40u;
  }, 0);
  std::string xml = "<animation image='sheet'>";
  // Frame 6 sits at x = 6 % 4 * 64 = 128, y = 6 / 4 * 64 = 64. FloorFrame repeats this arithmetic
  // and the -32, -60 offset, so changes must be made in both places.
  for (int f = 0; f < 8; ++f)
    xml += "<frame name='f" + std::to_string(f) + ".png' x='" + std::to_string(f % 4 * 64) + "' y='" +
           std::to_string(f / 4 * 64) + "' w='64' h='64' ox='-32' oy='-60'/>";
  xml += "<anim name='DoWalkS' ms='" + std::to_string(kFrameMs) +
         "' loop='1' frames='f0.png f1.png f2.png f3.png f4.png f5.png f6.png f7.png'/>";
  xml += "</animation>";
  FILE* f = fopen((bench->dir / "walk.xml").c_str(), "w");
  fputs(xml.c_str(), f);
  fclose(f);

  std::vector<std::string> args = {"garvo_bench", "--headless", "--assets", bench->dir.string(), "--user",
                                   (bench->dir / "user").string()};
  std::vector<char*> argv;
  // The pointers lead into the strings in args, which must stay alive and unchanged while argv is
  // used.
  for (auto& a : args) argv.push_back(a.data());
  engine::PreInit(engine::ParseCommandLine(static_cast<int>(argv.size()), argv.data()));
  engine::EngineStart({});
  StartGameClock();

  bench->scene = std::make_unique<tScene>();
  tScene& scene = *bench->scene;
  scene.worldSprite = engine::TSprite::Create(0);
  scene.screenSprite = engine::TSprite::Create(0);
  scene.overHudSprite = engine::TSprite::Create(0);
  scene.fade.color = engine::TFloatColor{0, 0, 0, 0};
  for (int i = 0; i < kLayers; ++i) scene.AddLayer("layer" + std::to_string(i), i, 0);
  for (int i = 0; i < kActors; ++i) {
    scene.actors.push_back(std::make_unique<tGirl>());
    tGirl* a = scene.actors.back().get();
    a->SetScene(&scene);
    // Rows of 12: actor 13 stands at x = 400 + 40 + 60 = 500, y = 220. Opaque parts are 47 wide at
    // a spacing of 60, so neighbours never cover each other and FloorFrame can ignore depth.
    a->SetPosition(zuVec2(kCameraX + 40.0f + (i % 12) * 60.0f, 120.0f + (i / 12) * 100.0f));
    a->SetDepthValue(10 + i % 7);
    a->RegisterAnimFile("walk.xml");
    a->SetupAnimSprite();
    a->currentFacing = 5;
    a->SetMotion(1);  // walking: "DoWalkS" on the walk clock
  }
  scene.SetCameraPosition(kCameraX, 0);

  for (int i = 0; i < kLayers; ++i)
    bench->floorLayers.push_back(FloorTexture(bench->dir / ("layer" + std::to_string(i) + ".png")));
  bench->floorSheet = FloorTexture(bench->dir / "sheet.png");
  return bench;
}

SDL_Renderer* Ren() { return engine::TPlatform::GetInstance()->GetSDLRenderer(); }

// Time moves by a fixed virtual 16 ms, as in FloorFrame, so the animation does not depend on how
// fast the machine draws.
void EngineFrame(Bench& b) {
  engine::AdvanceVirtualTime(16);
  SDL_SetRenderDrawColor(Ren(), 0, 0, 0, 255);
  SDL_RenderClear(Ren());
  b.scene->Draw();
  SDL_RenderPresent(Ren());
}

void FloorFrame(Bench& b) {
  engine::AdvanceVirtualTime(16);
  SDL_Renderer* ren = Ren();
  SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
  SDL_RenderClear(ren);
  // The 800 x 600 part of the layers that the camera sees, from x = 400 to 1199.
  const SDL_Rect view{static_cast<int>(kCameraX), 0, 800, 600};
  for (SDL_Texture* t : b.floorLayers) SDL_RenderCopy(ren, t, &view, nullptr);
  const int64_t now = GetWalkClock()->GetTime();
  for (const auto& a : b.scene->actors) {
    // At 500 ms, 500 / 80 = 6 picks frame 6, whose source cell starts at (128, 64).
    const int f = static_cast<int>((now / kFrameMs) % 8);
    const SDL_Rect src{f % 4 * 64, f / 4 * 64, 64, 64};
    const zuVec2 p = a->GetPosition();
    // Moves from world to screen and applies the sheet offset: an actor at (500, 220) is drawn at
    // (68, 160).
    const SDL_FRect dst{p.x - kCameraX - 32, p.y - 60, 64, 64};
    SDL_RenderCopyF(ren, b.floorSheet, &src, &dst);
  }
  SDL_RenderPresent(ren);
}


}  // namespace

static void BM_SceneDrawFrame(benchmark::State& state) {
  Bench& b = *Build();
  // GARVO_BENCH_SHOT=prefix saves one frame of each kind, to see that they draw the same.
  if (const char* shot = std::getenv("GARVO_BENCH_SHOT")) {
    EngineFrame(b);
    engine::SaveScreenshot(std::string(shot) + "_scene.png");
    // EngineFrame moved time on by 16 ms and FloorFrame will do so again; stepping back makes both
    // shots show the same moment.
    engine::SetVirtualTime(engine::GetPlatformTimeMs() - 16);
    FloorFrame(b);
    engine::SaveScreenshot(std::string(shot) + "_scene_floor.png");
  }
  for (auto _ : state) EngineFrame(b);
}
BENCHMARK(BM_SceneDrawFrame)->Unit(benchmark::kMillisecond);

// Both frames in turn (which goes first alternates), so machine noise falls on
// both alike; reports the medians and their ratio.
static void BM_SceneDrawVsFloor(benchmark::State& state) {
  // Setup happens before the pairing, so neither side's timing includes it.
  Bench& b = *Build();
  garvo_bench::RunPaired(
      state, "scene", [&] { EngineFrame(b); }, [&] { FloorFrame(b); });
}
// With manual time, the library uses the durations reported through the state instead of timing
// the whole loop body, which here holds both frames.
BENCHMARK(BM_SceneDrawVsFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
