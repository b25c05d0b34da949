// A headless frame of the game's typical load: 4 full-screen layers, 60 animated
// sprites and 20 text lines, through the engine's sprites and text, against the
// floor of the same textures drawn with plain SDL calls on the same renderer.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/clock.h"
#include "support/paired_timing.h"
#include "platform/engine_main.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/render/animated_sprite.h"
#include "platform/render/animated_texture.h"
#include "platform/render/fonts.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/text_sprite.h"
#include "platform/render/texture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
constexpr int kLayers = 4, kActors = 60, kLines = 20;

// The floor vectors run parallel to the engine's: floorLayers follows layers, and floorText[i] is
// drawn into floorTextRects[i].
struct Scene {
  fs::path dir;
  std::shared_ptr<TSprite> root;
  std::vector<std::shared_ptr<TTexture>> layers;
  std::shared_ptr<TAnimatedTexture> anim;
  std::vector<std::shared_ptr<TAnimatedSprite>> actors;
  std::vector<std::shared_ptr<TTextSprite>> texts;
  // The floor's own copies: plain SDL textures of the same pixels.
  std::vector<SDL_Texture*> floorLayers;
  SDL_Texture* floorSheet = nullptr;
  std::vector<SDL_Texture*> floorText;
  std::vector<SDL_Rect> floorTextRects;
};

// Fills a 32-bit ARGB image by calling fn for each pixel. Rows are stepped by pitch, in bytes,
// because a surface row may be longer than w * 4. As fn is a plain function pointer, its lambdas
// cannot capture, so the layer number travels through seed.
void SavePng(const fs::path& p, int w, int h, uint32_t (*fn)(int, int, int), int seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = fn(x, y, seed);
  fs::create_directories(p.parent_path());
  IMG_SavePNG(s, p.c_str());
  SDL_FreeSurface(s);
}

// Both the engine's text sprites and the floor's textures take their strings from here, so the two
// sides draw the same words.
std::string LineText(int i) { return "Line " + std::to_string(i) + ": the quick brown fox jumps over the dog"; }

// Builds the scene on the first call and returns the same one afterwards, so the benchmarks share
// it. The order matters: the images and the XML are written first, then the engine starts with
// that folder as its assets, and only then are textures loaded and the floor's copies made on the
// engine's renderer.
Scene* Build() {
  static Scene* scene = nullptr;
  if (scene) return scene;
  scene = new Scene;  // lives for the whole run, like the engine it draws with
  scene->dir = fs::temp_directory_path() / ("garvo_render_bench_" + std::to_string(getpid()));
  fs::create_directories(scene->dir);
  SetLogToStderr(false);
  // Layers: the first opaque, the others mostly transparent (a scene's backdrop and overlays).
  for (int i = 0; i < kLayers; ++i)
    SavePng(scene->dir / ("layer" + std::to_string(i) + ".png"), 800, 600,
            [](int x, int y, int s) -> uint32_t {
              // Layer 0 is opaque. The others are 40-pixel tiles with alpha 200 on every third
              // diagonal: at (40, 80) the sum is 1 + 2 = 3, so the tile shows; at (40, 40) it is
              // 2, so it is clear.
              uint32_t a = s == 0 ? 255u : ((x / 40 + y / 40) % 3 == 0 ? 200u : 0u);
              return a << 24 | ((x * 3 + s * 50) & 255) << 16 | ((y * 5) & 255) << 8 | (s * 60 & 255);
            },
            i);
  SavePng(scene->dir / "sheet.png", 256, 128, [](int x, int y, int) -> uint32_t {
    // In each 64-pixel cell, columns 9 to 55 are opaque and the margins transparent.
    return ((x % 64 > 8 && x % 64 < 56) ? 0xff000000u : 0u) | (x & 255) << 16 | (y * 2 & 255) << 8 | 0x40u;
  }, 0);
  std::string xml = "<animation image='sheet'>";
  // Eight frames, four to a row: frame 5 lies at x = 64, y = 64. FloorFrame repeats this layout
  // and the -32, -60 offset by hand, so change them together.
  for (int f = 0; f < 8; ++f)
    xml += "<frame name='f" + std::to_string(f) + ".png' x='" + std::to_string(f % 4 * 64) + "' y='" +
           std::to_string(f / 4 * 64) + "' w='64' h='64' ox='-32' oy='-60'/>";
  // 8 frames of 80 ms make a 640 ms cycle; FloorFrame has the same 80 and 8 written into it.
  xml += "<anim name='DoWalkS' ms='80' loop='1' frames='f0.png f1.png f2.png f3.png f4.png f5.png f6.png f7.png'/>";
  xml += "</animation>";
  FILE* f = fopen((scene->dir / "walk.xml").c_str(), "w");
  fputs(xml.c_str(), f);
  // Closing flushes the XML to disk before the engine loads it.
  fclose(f);

  std::vector<std::string> args = {"garvo_bench", "--headless", "--assets", scene->dir.string(), "--user",
                                   (scene->dir / "user").string()};
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change or go away before
  // ParseCommandLine has run.
  for (auto& a : args) argv.push_back(a.data());
  PreInit(ParseCommandLine(static_cast<int>(argv.size()), argv.data()));
  EngineStart({});

  scene->root = TSprite::Create(0);
  for (int i = 0; i < kLayers; ++i) {
    auto t = TTexture::Load("layer" + std::to_string(i));
    scene->layers.push_back(t);
    auto s = TSprite::Create(i, t);
    s->GetDrawParams().flags = kDrawExplicit;
    scene->root->AddChild(s);
  }
  scene->anim = TAnimatedTexture::Load("walk");
  for (int i = 0; i < kActors; ++i) {
    auto a = TAnimatedSprite::Create(10 + i % 7);
    a->SetAnimation(scene->anim);
    // Twelve actors to a row: i = 13 stands at (100, 220), and the last, i = 59, at (700, 520).
    a->GetDrawParams().SetPosition(40.0f + (i % 12) * 60.0f, 120.0f + (i / 12) * 100.0f);
    a->Play("DoWalkS");
    scene->root->AddChild(a);
    scene->actors.push_back(a);
  }
  for (int i = 0; i < kLines; ++i) {
    auto t = TTextSprite::Create(700, 28, 0, "fonts/arial.mvec", 18, {1, 1, 1, 1}, 100);
    t->SetText(LineText(i));
    t->SetOrigin({0, 0});
    // Lines are 28 pixels apart, from y = 20 to y = 552; the floor's rectangles use the same
    // formula.
    t->GetDrawParams().SetPosition(20, 20.0f + i * 28.0f);
    scene->root->AddChild(t);
    scene->texts.push_back(t);
  }

  SDL_Renderer* ren = TPlatform::GetInstance()->GetSDLRenderer();
  for (auto& t : scene->layers) {
    // The path is the folder plus GetName(), so the name has to include the file's extension.
    SDL_Surface* s = IMG_Load((scene->dir / (t->GetName())).c_str());
    scene->floorLayers.push_back(SDL_CreateTextureFromSurface(ren, s));
    // The texture has its own copy of the pixels, so the surface can go at once.
    SDL_FreeSurface(s);
  }
  SDL_Surface* sheet = IMG_Load((scene->dir / "sheet.png").c_str());
  scene->floorSheet = SDL_CreateTextureFromSurface(ren, sheet);
  SDL_FreeSurface(sheet);
  // The same font file and size as the text sprites above, so the floor's glyphs match theirs.
  TTF_Font* font = GetFont("fonts/arial.mvec", 18);
  for (int i = 0; i < kLines; ++i) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, LineText(i).c_str(), SDL_Color{255, 255, 255, 255});
    scene->floorText.push_back(SDL_CreateTextureFromSurface(ren, s));
    // The surface's own width and height are kept, so the text is later copied without scaling;
    // they must be read before the surface is freed.
    scene->floorTextRects.push_back({20, 20 + i * 28, s->w, s->h});
    SDL_FreeSurface(s);
  }
  return scene;
}

SDL_Renderer* Ren() { return TPlatform::GetInstance()->GetSDLRenderer(); }

// Time moves by a fixed 16 ms per frame, however fast the machine is, so the 80 ms walk changes
// its picture every fifth frame. If Begin2d fails, the sprites and End2d are skipped but the
// cleared frame is still presented.
void EngineFrame(Scene& s) {
  AdvanceVirtualTime(16);
  SDL_SetRenderDrawColor(Ren(), 0, 0, 0, 255);
  SDL_RenderClear(Ren());
  TRenderer* r = TRenderer::GetInstance();
  if (r->Begin2d()) {
    s.root->Draw(TDrawParams{});
    r->End2d();
  }
  SDL_RenderPresent(Ren());
}

// Takes the same steps as EngineFrame, clock advance, clear and present included, so that only the
// drawing in between differs.
void FloorFrame(Scene& s) {
  AdvanceVirtualTime(16);
  SDL_Renderer* ren = Ren();
  SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
  SDL_RenderClear(ren);
  // Null rectangles stretch the whole texture over the whole target.
  for (SDL_Texture* t : s.floorLayers) SDL_RenderCopy(ren, t, nullptr, nullptr);
  int64_t now = GetPlatformTimeMs();
  for (size_t i = 0; i < s.actors.size(); ++i) {
    // At now = 1000, 1000 / 80 = 12 and 12 % 8 = 4, so the source is the first cell of the second
    // row.
    int f = static_cast<int>((now / 80) % 8);
    SDL_Rect src{f % 4 * 64, f / 4 * 64, 64, 64};
    // Positions come from the engine's own sprites, so moving an actor in Build moves it in both
    // frames.
    TVec2 p = s.actors[i]->GetDrawParams().GetPosition();
    SDL_FRect dst{p.x - 32, p.y - 60, 64, 64};
    SDL_RenderCopyF(ren, s.floorSheet, &src, &dst);
  }
  for (size_t i = 0; i < s.floorText.size(); ++i) SDL_RenderCopy(ren, s.floorText[i], nullptr, &s.floorTextRects[i]);
  SDL_RenderPresent(ren);
}

}  // namespace

static void BM_RenderFrameEngine(benchmark::State& state) {
  Scene& s = *Build();
  // GARVO_BENCH_SHOT=prefix saves one frame of each kind, to see that they draw the same.
  if (const char* shot = std::getenv("GARVO_BENCH_SHOT")) {
    EngineFrame(s);
    SaveScreenshot(std::string(shot) + "_engine.png");
    // EngineFrame has already advanced the clock by 16 ms and FloorFrame will do so again.
    // Stepping back first gives both pictures the same time, and so the same walk frame.
    SetVirtualTime(GetPlatformTimeMs() - 16);
    FloorFrame(s);
    SaveScreenshot(std::string(shot) + "_floor.png");
  }
  for (auto _ : state) EngineFrame(s);
}
BENCHMARK(BM_RenderFrameEngine)->Unit(benchmark::kMillisecond);

static void BM_RenderFrameFloor(benchmark::State& state) {
  // If another benchmark has run already, this returns its scene; otherwise the set-up happens
  // here, ahead of the timed loop.
  Scene& s = *Build();
  for (auto _ : state) FloorFrame(s);
}
BENCHMARK(BM_RenderFrameFloor)->Unit(benchmark::kMillisecond);

// Both frames in turn, so machine noise falls on both alike; reports the medians and their ratio.
static void BM_RenderFrameEngineVsFloor(benchmark::State& state) {
  Scene& s = *Build();
  // The label "engine" names the first side's counters; the second lambda is the floor.
  garvo_bench::RunPaired(
      state, "engine", [&] { EngineFrame(s); }, [&] { FloorFrame(s); });
}
// Manual time, because RunPaired times the two kinds of frame itself and an iteration covers both.
BENCHMARK(BM_RenderFrameEngineVsFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
