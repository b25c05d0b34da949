/*
 * Runs the sound manager's life within the engine loop and gives test scripts Lua functions to
 * play, stop and inspect sounds. StartSoundService picks a backend, creates the manager and then
 * the harness object. DispatchSoundCompletions lets the manager call back into that harness, which
 * records the time under the script's id. The Lua functions look up the manager or the harness on
 * each call, so they give an empty or neutral answer while the service is stopped.
 */
#include "platform/sound/sound_service.h"

#include <map>
#include <memory>

#include "platform/clock.h"
#include "platform/harness.h"
#include "platform/log.h"
#include "platform/lua_values.h"
#include "platform/platform.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_backend.h"
#include "platform/sound/sound_manager.h"
#include "platform/sound/sound_prefetch.h"

namespace engine {

namespace {
// Test-script handles on sounds it played, and when each one's completion arrived.
class HarnessSounds : public TSoundCallBack {
 public:
  void OnSoundEvent(std::shared_ptr<TSoundInstance> instance, int) override {
    // Finished instances are not removed from playing: the map keeps them alive, and their ids
    // usable, until the service stops.
    for (auto& [id, inst] : playing)
      if (inst == instance) done[id] = GetPlatformTimeMs();
  }
  std::map<int, std::shared_ptr<TSoundInstance>> playing;
  std::map<int, int64_t> done;
  int next = 0;
};
std::unique_ptr<HarnessSounds> g_harness;

// SoundLog() -> {{name=, group=, loop=, start=, stop=, ended=}, ...}; stop is nil while it plays.
int LuaSoundLog(lua_State* L) {
  lua_newtable(L);
  TSoundManager* m = TSoundManager::GetInstance();
  if (!m) return 1;
  int n = 0;
  for (const TSoundLogEntry& e : m->Log()) {
    lua_newtable(L);
    lua_pushstring(L, e.name.c_str());
    lua_setfield(L, -2, "name");
    lua_pushinteger(L, e.group);
    lua_setfield(L, -2, "group");
    lua_pushboolean(L, e.loop);
    lua_setfield(L, -2, "loop");
    lua_pushnumber(L, static_cast<lua_Number>(e.start));
    lua_setfield(L, -2, "start");
    // A sound still playing has stop -1; leaving the field out makes it read as nil in Lua.
    if (e.stop >= 0) {
      lua_pushnumber(L, static_cast<lua_Number>(e.stop));
      lua_setfield(L, -2, "stop");
    }
    lua_pushboolean(L, e.ended);
    lua_setfield(L, -2, "ended");
    // The entry is on top of the stack and the list just below it; this pops the entry, leaving
    // the list on top for the next round. Indices start at 1, as Lua lists do.
    lua_rawseti(L, -2, ++n);
  }
  return 1;
}

// SoundGroupVolume(group) -> the group's volume, 0..1 (what the options and fades set).
int LuaSoundGroupVolume(lua_State* L) {
  TSoundManager* m = TSoundManager::GetInstance();
  const lua_Integer group = luaL_checkinteger(L, 1);
  // The range is checked on the wide lua_Integer, before the cast to int, so a huge number cannot
  // wrap round to a real group. Returning 0 hands the script no value.
  if (!m || group < 0 || group >= kSoundGroupCount) return 0;
  lua_pushnumber(L, m->GetGroupVolume(static_cast<int>(group)));
  return 1;
}

int LuaClearSoundLog(lua_State*) {
  if (TSoundManager* m = TSoundManager::GetInstance()) m->ClearLog();
  return 0;
}

// PlayTestSound(name, loop) -> id, length in seconds (nil when it did not play).
int LuaPlayTestSound(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  bool loop = lua_toboolean(L, 2);
  std::shared_ptr<TSound> s = TSound::Get(name, 1);
  std::shared_ptr<TSoundInstance> inst = s ? s->Play(loop, 0) : nullptr;
  if (!inst || !g_harness) {
    lua_pushnil(L);
    return 1;
  }
  // Attaching the callback after Play is early enough, since completions are delivered only later,
  // from DispatchSoundCompletions.
  inst->SetCallBack(g_harness.get());
  // Incremented before use, so the first id is 1; ids start again at 1 with a new harness.
  int id = ++g_harness->next;
  g_harness->playing[id] = inst;
  lua_pushinteger(L, id);
  lua_pushnumber(L, s->GetLength());
  return 2;
}

// TestSoundDone(id) -> the platform time its completion was delivered, or nil.
int LuaTestSoundDone(lua_State* L) {
  int id = LuaCheckInt(L, 1);
  if (g_harness) {
    auto it = g_harness->done.find(id);
    if (it != g_harness->done.end()) {
      lua_pushnumber(L, static_cast<lua_Number>(it->second));
      return 1;
    }
  }
  lua_pushnil(L);
  return 1;
}

int LuaStopTestSound(lua_State* L) {
  int id = LuaCheckInt(L, 1);
  if (g_harness) {
    auto it = g_harness->playing.find(id);
    if (it != g_harness->playing.end()) it->second->Stop();
  }
  return 0;
}

// KillSoundGroup(group), PauseSoundGroup(pause, group)
int LuaKillSoundGroup(lua_State* L) {
  // Without an argument the group is -1, which kills all groups.
  if (TSoundManager* m = TSoundManager::GetInstance()) m->KillGroup(LuaOptInt(L, 1, -1));
  return 0;
}
int LuaPauseSoundGroup(lua_State* L) {
  if (TSoundManager* m = TSoundManager::GetInstance())
    m->PauseGroup(lua_toboolean(L, 1), LuaOptInt(L, 2, -1));
  return 0;
}

// SoundBackend() -> "mixer" or "null".
int LuaSoundBackend(lua_State* L) {
  TSoundManager* m = TSoundManager::GetInstance();
  lua_pushstring(L, m ? m->BackendName() : "none");
  return 1;
}

void RegisterHarness() {
  // The flag outlives StopSoundService, so a second start in the same process does not add the
  // functions again.
  static bool done = false;
  if (done) return;
  done = true;
  static const LuaFunction kHarness[] = {
      {"SoundLog", LuaSoundLog},
      {"ClearSoundLog", LuaClearSoundLog},
      {"SoundGroupVolume", LuaSoundGroupVolume},
      {"PlayTestSound", LuaPlayTestSound},
      {"TestSoundDone", LuaTestSoundDone},
      {"StopTestSound", LuaStopTestSound},
      {"KillSoundGroup", LuaKillSoundGroup},
      {"PauseSoundGroup", LuaPauseSoundGroup},
      {"SoundBackend", LuaSoundBackend},
  };
  AddHarnessFunctions(kHarness);
}
}  // namespace

void StartSoundService() {
  std::unique_ptr<TSoundBackend> backend;
  if (!TPlatform::GetInstance()->IsHeadless()) {
    std::string why;
    backend = MakeMixerSoundBackend(why);
    if (!backend) engine::Log("Sound: cannot open the audio device (%s): sounds will not be heard", why.c_str());
  }
  // Reached when headless or when the device would not open, so the manager gets a backend either
  // way and callers need no special case for silence.
  if (!backend) backend = MakeNullSoundBackend();
  TSoundManager::Create(std::move(backend));
  g_harness = std::make_unique<HarnessSounds>();
  RegisterHarness();
}

void DispatchSoundCompletions() {
  if (TSoundManager* m = TSoundManager::GetInstance()) m->DispatchCompletions();
}

void StopSoundService() {
  // The harness goes first, dropping its references to instances while the manager still exists;
  // from here on the test functions find no harness.
  g_harness.reset();
  TSoundManager::Destroy();
  DropPrefetchedSounds();  // whatever was left queued goes with the device
}

}  // namespace engine
