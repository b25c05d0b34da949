// A script method call through the member thunk (receiver check, live-object
// lookup, lenient conversion) against its peer: a plain C function doing the same work.
#include <benchmark/benchmark.h>

#include "framework/base_obj.h"
#include "framework/lua_binding.h"
#include "framework/lua_obj.h"
#include "framework/script_class.h"

namespace {

class Tally : public baseObj {
 public:
  Tally() { SetClass(&Descriptor()); }
  static ScriptClassDescriptor& Descriptor() {
    // The last field names baseObj's descriptor as the parent, which is why RunLoop lists both
    // classes.
    static ScriptClassDescriptor d{"Tally", 0, nullptr, &BindMethods, &baseObj::Descriptor()};
    return d;
  }
  static void BindMethods(zuLuaState& L) { LuaRegisterMethod(L, "Add", &Tally::Add); }
  void Add(int v) { total += v; }
  long total = 0;
};

Tally* g_plainTarget = nullptr;
// The number is argument 1 here because f(1) passes no receiver, whereas o:Add(1) passes the
// object first.
int PlainAdd(lua_State* L) {
  g_plainTarget->Add(static_cast<int>(lua_tointeger(L, 1)));
  return 0;
}

// Both loops first copy their global into a local, so global lookups stay out of the 1000 calls.
// The method lookup in o:Add still happens on each pass and is part of what is measured.
constexpr const char* kMethodLoop = "local o = obj for i = 1, 1000 do o:Add(1) end";
constexpr const char* kPlainLoop = "local f = PlainAdd for i = 1, 1000 do f(1) end";

void RunLoop(benchmark::State& state, const char* loop) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  {
    // The inner block destroys the Tally and then this wrapper before lua_close ends the state
    // they use.
    zuLuaState S(L);
    ClearScriptClassList();
    AddScriptClass(&Tally::Descriptor());
    AddScriptClass(&baseObj::Descriptor());
    RegisterScriptClasses(S);
    Tally t;
    t.Bind(S);
    t.GetTable()->Push();
    lua_setglobal(L, "obj");
    g_plainTarget = &t;
    lua_register(L, "PlainAdd", &PlainAdd);
    luaL_loadstring(L, loop);
    for (auto _ : state) {
      // lua_pcall consumes the function it runs, so each iteration calls a copy and the compiled
      // chunk stays on the stack.
      lua_pushvalue(L, -1);
      lua_pcall(L, 0, 0, 0);
    }
    benchmark::DoNotOptimize(t.total);
    // The 1000 must match the loop count in both scripts, or the rate per call is wrong.
    state.SetItemsProcessed(state.iterations() * 1000);
    lua_settop(L, 0);
    ClearScriptClassList();
  }
  lua_close(L);
}

void BM_MethodCall(benchmark::State& state) { RunLoop(state, kMethodLoop); }
void BM_PlainCFunctionPeer(benchmark::State& state) { RunLoop(state, kPlainLoop); }

BENCHMARK(BM_MethodCall);
BENCHMARK(BM_PlainCFunctionPeer);

}  // namespace
