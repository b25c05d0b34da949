#pragma once
// TLuaParticleSystem: particle effects described by a Lua script in their own
// Lua state (base and math only). The script declares emitters:
//   Emitter{ image="quest/fx/spark", rate=40, life=800, count=200, speed={40, 90},
//            angle={-120, -60}, gravity={0, 60}, size={1.0, 0.2}, color={1, 0.9, 0.3, 1},
//            color_end={1, 0.2, 0, 0}, locus=dLocus, duration=1500, blend="add" }
// may define update(ms), called on every Update, and calls Done() when finished.
// Particles live in the coordinates Draw is given: a particle is born at the
// emitter's locus and drawn at the draw position plus where it has got to.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/lua.h"
#include "platform/types.h"

namespace engine {

class TParticleFunction;
class TScript;
class TTexture;

class TLuaParticleSystem {
 public:
  // `renderer` is accepted for the callers' sake; drawing goes through TRenderer.
  explicit TLuaParticleSystem(void* renderer = nullptr);
  ~TLuaParticleSystem();
  TLuaParticleSystem(const TLuaParticleSystem&) = delete;
  TLuaParticleSystem& operator=(const TLuaParticleSystem&) = delete;

  // Runs the script ("NAME" or "NAME.lua" in the content). False on a missing
  // file or a Lua error, with one log line holding the Lua message (and IsDone).
  bool Load(const std::string& path);
  // Forgets emitters, particles, the update function and Done; keeps the Lua
  // state and what the game put into it.
  void Reset();
  // Advances by ms milliseconds (negative counts as 0).
  void Update(float ms);
  // Draws every particle offset by (x, y); z is not used. Needs the renderer.
  void Draw(float x, float y, float z = 0);
  void Draw(TVec2 p) { Draw(p.x, p.y, 0); }
  // True once the script called Done(), or when the last Load failed: nothing
  // will ever run, so whoever waits for the effect must not wait for ever.
  bool IsDone() const { return mDone; }
  bool IsLoaded() const { return mLoaded; }

  // Makes `fn` callable from the script as `name()`. Not owned: it must outlive
  // this system (or be added again under the name with another function).
  void AddParticleFunction(const std::string& name, TParticleFunction* fn);
  TScript* GetScript() const { return mScript.get(); }
  lua_State* GetLuaState() const { return mL; }

  // For tests and the script's ParticleCount().
  int GetParticleCount() const;
  int GetEmitterCount() const { return static_cast<int>(mEmitters.size()); }
  int64_t GetEmittedCount() const;
  const std::string& GetPath() const { return mPath; }

  // Particles one system keeps at most (a wild rate must not eat the machine).
  static constexpr int kMaxParticles = 20000;

  struct Range {
    float lo = 0, hi = 0;
  };
  struct Particle {
    TVec2 pos, vel;
    float age = 0, life = 1;
  };
  struct Emitter {
    std::string image;
    std::shared_ptr<TTexture> texture;
    bool textureTried = false;
    float rate = 10;          // particles a second
    Range life{1000, 1000};   // ms
    int64_t count = 0;        // most it ever emits; 0: no limit
    int burst = 0;            // emitted at once on the first update
    float duration = -1;      // ms it emits for; < 0: for ever
    Range speed{0, 0};        // pixels a second
    Range angle{0, 360};      // degrees, 0 = right, -90 = up
    TVec2 gravity;            // pixels a second squared
    Range size{1, 1};         // start and end scale
    float pixels = 4;         // side of a flat particle at scale 1
    TFloatColor color, colorEnd;
    bool hasColorEnd = false;
    TVec2 area;               // width and height of the box around the locus
    int blend = 0;            // BlendMode
    int locusRef = LUA_NOREF; // a function answering x, y
    TVec2 locus;              // a fixed locus when there is no function
    bool stopped = false;
    float age = 0;
    float pending = 0;        // fractional particles owed
    int64_t emitted = 0;
    std::vector<Particle> particles;
  };
  const std::vector<std::unique_ptr<Emitter>>& GetEmitters() const { return mEmitters; }

 private:
  static int LuaEmitter(lua_State* L);
  static int LuaDone(lua_State* L);
  static int LuaStopEmitter(lua_State* L);
  static int LuaParticleCount(lua_State* L);
  static int LuaCallFunction(lua_State* L);
  static TLuaParticleSystem* Self(lua_State* L);
  void Register(const char* name, lua_CFunction fn);
  void ReadEmitter(lua_State* L, int table, Emitter& e);
  TVec2 Locus(Emitter& e);
  void Emit(Emitter& e, int n);
  void Step(Emitter& e, float ms);
  void CallUpdate(float ms);

  lua_State* mL = nullptr;
  std::unique_ptr<TScript> mScript;
  std::vector<std::unique_ptr<Emitter>> mEmitters;
  std::mt19937 mRandom{0x5eed};
  std::string mPath;
  bool mDone = false;
  bool mLoaded = false;
  bool mUpdateFailed = false;
};

}  // namespace engine
