/*
 * Runs an effect script in a Lua state of its own and moves the particles it asks for. Load runs
 * the script's top level, where calls to Emitter append to mEmitters; each Update then steps the
 * emitters and calls the script's global update function, if it has one. The script's calls find
 * their system through a pointer stored as a closure upvalue. Errors in the script are caught and
 * logged, and a failing update or locus function is not called again.
 */
#include "platform/fx/particle_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/files.h"
#include "platform/fx/particle_function.h"
#include "platform/log.h"
#include "platform/lua_register.h"
#include "platform/lua_sandbox.h"
#include "platform/lua_values.h"
#include "platform/script.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
const char* const kSelfKey = "engine.TLuaParticleSystem";

// print goes to the engine log, which is where effect authors look.
int LuaPrint(lua_State* L) {
  std::string line;
  int n = lua_gettop(L);
  for (int i = 1; i <= n; ++i) {
    if (i > 1) line += "\t";
    const char* s = lua_tostring(L, i);
    // Values with no string form show their type: print({}, 5) logs "table", a tab and "5".
    line += s ? s : luaL_typename(L, i);
  }
  LogLine("particles: " + line);
  return 0;
}

// lua_isnumber also accepts a string that reads as a number, so "5" works like 5.
float Number(lua_State* L, int t, const char* key, float def) {
  lua_getfield(L, t, key);
  float v = lua_isnumber(L, -1) ? static_cast<float>(lua_tonumber(L, -1)) : def;
  lua_pop(L, 1);
  return v;
}

// A number gives lo = hi; a table {lo, hi} a range; anything else the default.
TLuaParticleSystem::Range ReadRange(lua_State* L, int t, const char* key, TLuaParticleSystem::Range def) {
  lua_getfield(L, t, key);
  TLuaParticleSystem::Range r = def;
  if (lua_isnumber(L, -1)) {
    r.lo = r.hi = static_cast<float>(lua_tonumber(L, -1));
  } else if (lua_istable(L, -1)) {
    // The first push moves the field's table from -1 to -2, hence the second index. Afterwards lo
    // is at -2 and hi at -1. {3, 8} gives 3 to 8, and {3} gives 3 to 3 because hi falls back to
    // lo.
    lua_rawgeti(L, -1, 1);
    lua_rawgeti(L, -2, 2);
    if (lua_isnumber(L, -2)) r.lo = static_cast<float>(lua_tonumber(L, -2));
    r.hi = lua_isnumber(L, -1) ? static_cast<float>(lua_tonumber(L, -1)) : r.lo;
    lua_pop(L, 2);
  }
  lua_pop(L, 1);
  return r;
}

// Borrows ReadRange with lo as x and hi as y, so a single number 5 gives (5, 5).
TVec2 ReadVec(lua_State* L, int t, const char* key, TVec2 def) {
  TLuaParticleSystem::Range r = ReadRange(L, t, key, {def.x, def.y});
  return {r.lo, r.hi};
}

// Answers whether the key holds a table. Channels that are missing or not numbers keep the value c
// came in with, so the caller sets the defaults beforehand.
bool ReadColor(lua_State* L, int t, const char* key, TFloatColor& c) {
  lua_getfield(L, t, key);
  bool ok = lua_istable(L, -1);
  if (ok) {
    float* ch[4] = {&c.r, &c.g, &c.b, &c.a};
    for (int i = 0; i < 4; ++i) {
      lua_rawgeti(L, -1, i + 1);
      if (lua_isnumber(L, -1)) *ch[i] = std::clamp(static_cast<float>(lua_tonumber(L, -1)), 0.0f, 1.0f);
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);
  return ok;
}

// A number is passed on as it is; a missing or unknown name gives 0.
int ReadBlend(lua_State* L, int t) {
  lua_getfield(L, t, "blend");
  int b = 0;
  if (lua_isnumber(L, -1)) {
    b = LuaToInt(L, -1);
  } else if (const char* s = lua_tostring(L, -1)) {
    if (!std::strcmp(s, "add") || !std::strcmp(s, "additive")) b = 2;
    else if (!std::strcmp(s, "subtract")) b = 3;
    else if (!std::strcmp(s, "multiply")) b = 4;
  }
  lua_pop(L, 1);
  return b;
}
}  // namespace

TLuaParticleSystem::TLuaParticleSystem(void*) : mL(NewContentLuaState()) {
  mScript = std::make_unique<TScript>(mL);
  // The script host adds its waits; effects have no threads to wait in.
  for (const char* gone : {"WaitFrames", "Wait"}) {
    lua_pushnil(mL);
    lua_setglobal(mL, gone);
  }
  lua_pushlightuserdata(mL, this);
  lua_setfield(mL, LUA_REGISTRYINDEX, kSelfKey);
  static const LuaFunction kFunctions[] = {{"print", LuaPrint}};
  RegisterLuaFunctions(mL, kFunctions);
  Register("Emitter", LuaEmitter);
  Register("Done", LuaDone);
  Register("StopEmitter", LuaStopEmitter);
  Register("ParticleCount", LuaParticleCount);
}

// mScript was built on mL, so it goes before the state is closed. The locus references need no
// release here, as the registry goes with the state.
TLuaParticleSystem::~TLuaParticleSystem() {
  mEmitters.clear();
  mScript.reset();
  CloseContentLuaState(mL);
}

// Binds this as the first upvalue, where Self reads it back. Lua neither owns nor frees a light
// userdata.
void TLuaParticleSystem::Register(const char* name, lua_CFunction fn) {
  lua_pushlightuserdata(mL, this);
  lua_pushcclosure(mL, fn, 1);
  lua_setglobal(mL, name);
}

// Only for functions bound by Register: in LuaCallFunction the same slot holds a
// TParticleFunction.
TLuaParticleSystem* TLuaParticleSystem::Self(lua_State* L) {
  return static_cast<TLuaParticleSystem*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// The references are released before the emitters go, as the emitters hold the only record of
// them. Clearing "update" keeps an old script's function from running under a new script that
// defines none. Other globals stay, among them the registered particle functions.
void TLuaParticleSystem::Reset() {
  for (auto& e : mEmitters) luaL_unref(mL, LUA_REGISTRYINDEX, e->locusRef);
  mEmitters.clear();
  mDone = false;
  mLoaded = false;
  mUpdateFailed = false;
  lua_pushnil(mL);
  lua_setglobal(mL, "update");
}

// Tries the path as given, then with ".lua" added, so "smoke" can find "smoke.lua". A failure
// marks the effect done, so an owner waiting for its end is not kept waiting.
bool TLuaParticleSystem::Load(const std::string& path) {
  Reset();
  mPath = path;
  std::string file = path;
  if (!FileExists(file) && FileExists(path + ".lua")) file = path + ".lua";
  std::string text;
  if (path.empty() || !ReadWholeFile(file, text)) {
    Log("TLuaParticleSystem::Load: cannot read the particle script %s", path.c_str());
    mDone = true;
    return false;
  }
  // The leading "@" tells Lua that the chunk name is a file name, so its messages read as file and
  // line.
  int st = LoadContentChunk(mL, text.data(), text.size(), ("@" + file).c_str());
  if (st == 0) st = lua_pcall(mL, 0, 0, 0);
  if (st != 0) {
    const char* msg = lua_tostring(mL, -1);
    Log("TLuaParticleSystem::Load: %s: %s", file.c_str(), msg ? msg : "error");
    lua_pop(mL, 1);
    mDone = true;
    return false;
  }
  mLoaded = true;
  return true;
}

// Stores just the pointer, so fn must live as long as the script may call it; a null fn removes
// the name. Functions needed by the script's top level must be added before Load.
void TLuaParticleSystem::AddParticleFunction(const std::string& name, TParticleFunction* fn) {
  if (name.empty()) return;
  if (!fn) {
    lua_pushnil(mL);
  } else {
    lua_pushlightuserdata(mL, fn);
    lua_pushcclosure(mL, LuaCallFunction, 1);
  }
  lua_setglobal(mL, name.c_str());
}

int TLuaParticleSystem::LuaCallFunction(lua_State* L) {
  auto* fn = static_cast<TParticleFunction*>(lua_touserdata(L, lua_upvalueindex(1)));
  int width = std::max(0, fn->GetResultWidth());
  // Drops the script's arguments, so that the count returned at the end covers only what Evaluate
  // pushed.
  lua_settop(L, 0);
  luaL_checkstack(L, width, "particle function");
  if (!fn->Evaluate(L)) {
    lua_settop(L, 0);
    for (int i = 0; i < width; ++i) lua_pushnil(L);
  }
  return lua_gettop(L);
}

// Answers the emitter's 1-based position, the number StopEmitter takes. Emitters are held by
// pointer, so one created from inside a locus function does not move the emitter being stepped.
int TLuaParticleSystem::LuaEmitter(lua_State* L) {
  TLuaParticleSystem* self = Self(L);
  luaL_checktype(L, 1, LUA_TTABLE);
  auto e = std::make_unique<Emitter>();
  self->ReadEmitter(L, 1, *e);
  self->mEmitters.push_back(std::move(e));
  lua_pushinteger(L, static_cast<lua_Integer>(self->mEmitters.size()));
  return 1;
}

void TLuaParticleSystem::ReadEmitter(lua_State* L, int t, Emitter& e) {
  lua_getfield(L, t, "image");
  if (const char* s = lua_tostring(L, -1)) e.image = s;
  lua_pop(L, 1);
  e.rate = std::max(0.0f, Number(L, t, "rate", e.rate));
  e.life = ReadRange(L, t, "life", e.life);
  // 0 means no limit; Emit applies the limit only when count is above 0.
  e.count = static_cast<int64_t>(std::max(0.0f, Number(L, t, "count", 0)));
  // Clamped while still a float, so the cast to int cannot overflow.
  e.burst = static_cast<int>(std::clamp(Number(L, t, "burst", 0), 0.0f, static_cast<float>(kMaxParticles)));
  // Negative means the emitter never runs out of time.
  e.duration = Number(L, t, "duration", -1);
  e.speed = ReadRange(L, t, "speed", e.speed);
  e.angle = ReadRange(L, t, "angle", e.angle);
  e.gravity = ReadVec(L, t, "gravity", {0, 0});
  e.size = ReadRange(L, t, "size", e.size);
  e.pixels = std::max(0.0f, Number(L, t, "pixels", e.pixels));
  ReadColor(L, t, "color", e.color);
  // Copied first so that channels left out of color_end stay at the start colour.
  e.colorEnd = e.color;
  e.hasColorEnd = ReadColor(L, t, "color_end", e.colorEnd);
  e.area = ReadVec(L, t, "area", {0, 0});
  e.blend = ReadBlend(L, t);
  lua_getfield(L, t, "locus");
  if (lua_isfunction(L, -1)) {
    // luaL_ref pops the function, so this branch needs no lua_pop.
    e.locusRef = luaL_ref(L, LUA_REGISTRYINDEX);
  } else {
    lua_pop(L, 1);
    e.locus = ReadVec(L, t, "locus", {0, 0});
  }
}

int TLuaParticleSystem::LuaDone(lua_State* L) {
  Self(L)->mDone = true;
  return 0;
}

int TLuaParticleSystem::LuaStopEmitter(lua_State* L) {
  TLuaParticleSystem* self = Self(L);
  auto i = LuaCheckInt<size_t>(L, 1);
  // Numbers out of range are ignored. The emitter stays in the list, which keeps the other numbers
  // valid, and its living particles play out.
  if (i >= 1 && i <= self->mEmitters.size()) self->mEmitters[i - 1]->stopped = true;
  return 0;
}

int TLuaParticleSystem::LuaParticleCount(lua_State* L) {
  lua_pushinteger(L, Self(L)->GetParticleCount());
  return 1;
}

int TLuaParticleSystem::GetParticleCount() const {
  size_t n = 0;
  for (const auto& e : mEmitters) n += e->particles.size();
  return static_cast<int>(n);
}

int64_t TLuaParticleSystem::GetEmittedCount() const {
  int64_t n = 0;
  for (const auto& e : mEmitters) n += e->emitted;
  return n;
}

// A function is asked once per batch, not per particle. A result that is not a number leaves that
// coordinate at its last value.
TVec2 TLuaParticleSystem::Locus(Emitter& e) {
  if (e.locusRef == LUA_NOREF || e.locusRef == LUA_REFNIL) return e.locus;
  lua_rawgeti(mL, LUA_REGISTRYINDEX, e.locusRef);
  if (lua_pcall(mL, 0, 2, 0) != 0) {
    Log("TLuaParticleSystem: %s: locus: %s", mPath.c_str(), lua_tostring(mL, -1));
    lua_pop(mL, 1);
    luaL_unref(mL, LUA_REGISTRYINDEX, e.locusRef);
    e.locusRef = LUA_NOREF;  // reported once; the emitter stays where it was
    return e.locus;
  }
  if (lua_isnumber(mL, -2)) e.locus.x = static_cast<float>(lua_tonumber(mL, -2));
  if (lua_isnumber(mL, -1)) e.locus.y = static_cast<float>(lua_tonumber(mL, -1));
  lua_pop(mL, 2);
  return e.locus;
}

// Trims n first by the cap that all emitters of this system share, then by the emitter's own
// limit: with count 10 and 8 emitted, a request for 5 makes 2.
void TLuaParticleSystem::Emit(Emitter& e, int n) {
  if (n <= 0) return;
  int room = kMaxParticles - GetParticleCount();
  n = std::min(n, std::max(0, room));
  if (e.count > 0) n = static_cast<int>(std::min<int64_t>(n, e.count - e.emitted));
  if (n <= 0) return;
  // Asked for only after the limits, so the script is not called when nothing will be born.
  TVec2 at = Locus(e);
  auto pick = [this](Range r) {
    // An equal or reversed range gives lo; the distribution requires its low bound not to exceed
    // the high one.
    if (r.hi <= r.lo) return r.lo;
    return std::uniform_real_distribution<float>(r.lo, r.hi)(mRandom);
  };
  for (int i = 0; i < n; ++i) {
    Particle p;
    // The area is centred on the locus: a width of 20 spreads x from -10 to +10 around it.
    p.pos = {at.x + (pick({0, e.area.x}) - e.area.x / 2), at.y + (pick({0, e.area.y}) - e.area.y / 2)};
    // Angles are in degrees: 0 points along +x and 90 along +y.
    float a = pick(e.angle) * kPi / 180.0f;
    float s = pick(e.speed);
    p.vel = {std::cos(a) * s, std::sin(a) * s};
    // At least 1 ms, so that Draw can divide age by life.
    p.life = std::max(1.0f, pick(e.life));
    e.particles.push_back(p);
  }
  e.emitted += n;
}

void TLuaParticleSystem::Step(Emitter& e, float ms) {
  float dt = ms / 1000.0f;
  // Age and move what is there, then add what this step emits (born at age 0).
  for (Particle& p : e.particles) {
    p.age += ms;
    // Velocity changes before position: gravity 100 over 20 ms adds 2 to the speed, and that new
    // speed moves the particle.
    p.vel.x += e.gravity.x * dt;
    p.vel.y += e.gravity.y * dt;
    p.pos.x += p.vel.x * dt;
    p.pos.y += p.vel.y * dt;
  }
  // Dead particles go before emission, which makes room for new ones under the cap.
  std::erase_if(e.particles, [](const Particle& p) { return p.age >= p.life; });

  // Both tests are needed: after a step of 0 ms the age is still 0, and emitted keeps the burst
  // from firing twice.
  bool first = e.age == 0 && e.emitted == 0;
  float from = e.age;
  e.age += ms;
  if (e.stopped) return;
  if (first) Emit(e, e.burst);
  // Emission only for the part of the step inside the emitter's duration.
  float active = ms;
  // With duration 100, an age of 90 and a 20 ms step, 10 ms count. Past the end the difference is
  // negative and clamps to 0.
  if (e.duration >= 0) active = std::clamp(e.duration - from, 0.0f, ms);
  // Carries the fraction between steps: rate 30 at 20 ms adds 0.6, so the first step emits none
  // and the second reaches 1.2, emits 1 and keeps 0.2. Particles refused by the cap are not made
  // up later.
  e.pending += e.rate * active / 1000.0f;
  int whole = static_cast<int>(e.pending);
  e.pending -= static_cast<float>(whole);
  Emit(e, whole);
}

void TLuaParticleSystem::CallUpdate(float ms) {
  if (mUpdateFailed) return;
  lua_getglobal(mL, "update");
  if (!lua_isfunction(mL, -1)) {
    lua_pop(mL, 1);
    return;
  }
  lua_pushnumber(mL, ms);
  if (lua_pcall(mL, 1, 0, 0) != 0) {
    Log("TLuaParticleSystem: %s: update: %s", mPath.c_str(), lua_tostring(mL, -1));
    lua_pop(mL, 1);
    mUpdateFailed = true;  // once: a broken update must not flood the log every frame
  }
}

void TLuaParticleSystem::Update(float ms) {
  // Written this way to catch NaN as well as negatives. A step of 0 still fires a first burst and
  // calls the script's update.
  if (!(ms > 0)) ms = 0;
  // Emitters made by update() start stepping at the next Update.
  size_t n = mEmitters.size();
  for (size_t i = 0; i < n; ++i) Step(*mEmitters[i], ms);
  CallUpdate(ms);
}

}  // namespace engine
