#pragma once
// TFxSprite: a particle effect hung in the sprite tree. The sprite feeds its
// script where it is on screen ("dLocus") and which way is up ("dUp"), is
// advanced in fixed 12 ms steps by one shared task, lets its script spawn child
// effects ("CreateFx"), and leaves its parent once its script says Done().
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "platform/fx/particle_function.h"
#include "platform/render/sprite.h"
#include "platform/tasks.h"
#include "platform/types.h"

namespace engine {
class TLuaParticleSystem;
}

// A point a particle script reads as a function without arguments (x, y).
class TEmitterLocus : public engine::TParticleFunction {
 public:
  const char* GetClassName() const override { return "TEmitterLocus"; }
  int GetResultWidth() const override { return 2; }
  bool Evaluate(lua_State* L) override;
  engine::TVec2 value{400, 300};  // the middle of the screen until someone sets it
};

class TEmitterUp : public engine::TParticleFunction {
 public:
  const char* GetClassName() const override { return "TEmitterUp"; }
  int GetResultWidth() const override { return 2; }
  bool Evaluate(lua_State* L) override;
  engine::TVec2 value{0, -1};
};

class TFxSprite;
using TFxSpriteSet = std::set<std::weak_ptr<TFxSprite>, std::owner_less<std::weak_ptr<TFxSprite>>>;

class TFxSprite : public engine::TSprite {
 public:
  explicit TFxSprite(int layer = 0);
  ~TFxSprite() override;

  const char* GetClassName() const { return "TFxSprite"; }
  // The live effect a script pointer names, or null (a stale or forged pointer).
  static TFxSprite* FromScriptPointer(void* p);

  // Loads the particle script; registers with `set` (the shared task's when
  // null) once it loaded. False when the script does not load.
  bool Load(const std::string& path, TFxSpriteSet* set, bool restart);
  // Advances by ms, but only once the effect has been drawn.
  void Step(int ms);
  bool IsDone() const;
  void Draw(const engine::TDrawParams& parent, int depth = -1) override;
  // The script function "CreateFx"{x=, y=, layer=, spec=}.
  int SpawnChild(lua_State* L);

  engine::TLuaParticleSystem& GetSystem() { return *system; }
  std::shared_ptr<TFxSprite> SharedFx() { return std::static_pointer_cast<TFxSprite>(shared_from_this()); }

  struct Offset {
    float x = 0, y = 0, z = 0;
  };
  Offset offset;  // where the particles are drawn
  TEmitterLocus locus;
  TEmitterUp up;
  std::unique_ptr<engine::TLuaParticleSystem> system;  // after the functions it points at
  std::string spec;
  std::string folder;
  bool drawn = false;
};

// Creates an effect on `layer` and loads `path` (when not empty). The effect
// comes back even when its file does not load; it then draws nothing.
std::shared_ptr<TFxSprite> CreateFx(int layer, const std::string& path);

// Advances every loaded effect: whole 12 ms steps since its last run (at most
// four, the remainder dropped), forgetting destroyed effects and detaching
// finished ones from their parents. Ends itself when no effect is left.
class TFxSpriteAnimTask : public engine::TAnimTask {
 public:
  static constexpr int kStepMs = 12;
  static constexpr int kMaxSteps = 4;
  static constexpr int kPeriodMs = 15;

  TFxSpriteAnimTask();
  ~TFxSpriteAnimTask() override;
  bool DoTask() override;

  TFxSpriteSet sprites;
  int64_t lastTime = 0;
};

// The shared task, created (and put on the engine's timer list) on first use.
TFxSpriteAnimTask* GetFxAnimTask();
// The shared task when one exists, without creating it (tests).
TFxSpriteAnimTask* PeekFxAnimTask();
