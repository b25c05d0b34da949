// Actor threads. Every actor runs its script as a Lua coroutine that yields
// the RESUME conditions it waits for; each game step tests them in a fixed
// order and resumes the thread with the first that holds.
#include <cstring>
#include <memory>

#include "framework/lua_obj.h"
#include "framework/script_error.h"
#include "framework/sfx_manager.h"
#include "framework/app_state.h"
#include "framework/vocabulary.h"
#include "platform/lua_values.h"
#include "runtime/actor/actor.h"
#include "runtime/scene/scene.h"

namespace {

constexpr uint32_t Bit(RESUME r) { return 1u << static_cast<unsigned>(r); }
constexpr int Val(RESUME r) { return static_cast<int>(r); }

// The conditions the resume test looks at before NOW, and after it.
constexpr uint32_t kTestedBeforeNow =
    Bit(RESUME::ON_WALKTO) | Bit(RESUME::ON_ANIM) | Bit(RESUME::ON_MUSICDONE) | Bit(RESUME::ON_MUSICQUITEDONE) |
    Bit(RESUME::ON_VOXDONE) | Bit(RESUME::ON_VOXQUITEDONE) | Bit(RESUME::ON_BGABORT) | Bit(RESUME::ON_BGVOXDONE) |
    Bit(RESUME::ON_BGVOXQUITEDONE) | Bit(RESUME::ON_PARTY) | Bit(RESUME::ON_DELAY);
// The conditions whose reading does more than set their bit.
constexpr uint32_t kReadSpecially = Bit(RESUME::ON_DELAY) | Bit(RESUME::ON_CLICK) | Bit(RESUME::ON_NEWPOLY) |
                                    Bit(RESUME::ON_OTHER_WALKTO) | Bit(RESUME::ON_OTHER_ANIM);
constexpr uint32_t kTestedAfterNow = Bit(RESUME::ON_CLICK) | Bit(RESUME::ON_MOUSE_NOT_DOWN) | Bit(RESUME::ON_NEWPOLY) |
                                     Bit(RESUME::ON_FADE) | Bit(RESUME::ON_SUBSCENE_OVER) | Bit(RESUME::ON_CHOICE) |
                                     Bit(RESUME::ON_OTHER_WALKTO) | Bit(RESUME::ON_OTHER_ANIM);

// The other actor named by otherActorName, first match in the owner scene.
tGirl* OtherActor(const tGirl& self) {
  return self.scene ? self.scene->FindActor(self.otherActorName) : nullptr;
}

// A completion record of the sound manager; with no manager (after shutdown) nothing plays.
bool SoundDone(bool (tSFXManager::*query)() const) {
  tSFXManager* sfx = tSFXManager::Peek();
  return !sfx || (sfx->*query)();
}

// A yielded value as an integer (booleans count 0 or 1). One call in the
// common case: this runs for every value of every resume.
inline int YieldedInt(lua_State* T, int idx) {
  const lua_Number v = lua_tonumber(T, idx);
  if (v == 0 && lua_type(T, idx) == LUA_TBOOLEAN) return lua_toboolean(T, idx) ? 1 : 0;
  return engine::LuaNumberToInt(v);
}

// True when the movement step would only add a zero move: no move, the ground's
// cached answer for this very point (same mesh and revision) is the triangle
// the actor is known to stand on, the depth does not follow the ground, and
// there is neither a named target to arrive at nor a collision watch.
inline bool AtRestOnKnownGround(const tGirl& a) {
  // Both components +0 (a -0 takes the full step, which gives the same answer).
  uint64_t stepBits;
  std::memcpy(&stepBits, &a.walkStep, sizeof stepBits);
  if (!a.scene || stepBits != 0) return false;
  const tMesh& ground = a.scene->GetGround();
  return a.collideMesh == &ground && a.collideResult != -1 && a.collideResult == a.polyIndex &&
         a.collideRevision == ground.GetRevision() && a.position == a.collidePoint &&
         a.depthMode != static_cast<int>(DEPTH::DEPTH_BY_Y) && a.depthMode != static_cast<int>(DEPTH::DEPTH_BY_POLY) &&
         a.walkTargetActor.empty() && !a.HasFlag(static_cast<uint32_t>(AFLAG::AFLAG_OBJECT_COLLIDE_DETECT));
}

// The yielded conditions into waitMask, with what some of them carry.
void ReadYieldedConditions(tGirl& a, lua_State* T) {
  // The yielded values stay on the stack; only the next resume's own arguments replace them.
  const int top = lua_gettop(T);  // reading a name below pushes and pops, so the top stays
  if (top == 1) {
    // The common yield: one condition that carries nothing and clears nothing.
    const int c = YieldedInt(T, 1);
    if (c < 0 || c > 31 || !(kReadSpecially & (1u << c))) {
      a.waitMask = 1u << (static_cast<unsigned>(c) & 31u);
      return;
    }
  }
  uint32_t mask = 0;
  int i = 1;
  while (i <= top) {
    int c = YieldedInt(T, i++);
    switch (static_cast<RESUME>(c)) {
      case RESUME::ON_DELAY:
        a.SetDelay(YieldedInt(T, i++));
        break;
      case RESUME::ON_CLICK:
        a.wasClicked = false;  // only a click after this yield counts
        break;
      case RESUME::ON_NEWPOLY:
        a.enteredNewPoly = false;
        break;
      case RESUME::ON_OTHER_WALKTO:
      case RESUME::ON_OTHER_ANIM:
        a.ReadOtherActorName(T, i++);
        break;
      default:
        break;
    }
    mask |= 1u << (static_cast<unsigned>(c) & 31u);
  }
  a.waitMask = mask;
}

}  // namespace

lua_State* tGirl::CreateThread() {
  if (!scene || !scene->GetLua().IsValid() || !GetTable()) return nullptr;
  zuLuaState& S = scene->GetLua();
  lua_State* T = S.NewThread();  // the thread object is on S's stack
  S.PushValue(-1);
  threadAnchor = std::make_unique<zuLuaObj>(S.GetState(), "thread");
  zuLuaState wrapT(T);
  GetTable()->PushTo(wrapT);
  lua_xmove(S.GetState(), T, 1);
  lua_setfield(T, -2, "thread");
  lua_pop(T, 1);
  thread.Attach(T, false);
  threadFinished = false;
  return T;
}

void tGirl::ResumeHelper(int nargs) {
  lua_State* T = thread.GetState();
  if (!T) return;
  if (threadFinished) {
    // A finished coroutine would call whatever its results left on the stack.
    lua_pop(T, nargs);
    return;
  }
  const bool outerResuming = resuming;  // StartProc from the actor's own thread nests a resume
  resuming = true;
  const int status = lua_resume(T, nargs);
  resuming = outerResuming;
  if (!outerResuming && heldOldThread) heldOldThread.reset();

  if (status != 0 && status != LUA_YIELD) {
    ResumeFailed(T);
    return;
  }
  // The thread was replaced while it ran (StartProc): the actor reads the new one.
  if (thread.GetState() != T) return;
  if (status == 0) threadFinished = true;
  ReadYieldedConditions(*this, T);
}

void tGirl::ResumeFailed(lua_State* T) {
  zuLuaState wrapT(T);
  std::string message = wrapT.IsString(-1) ? wrapT.ToString(-1) : std::string("error object is not a string");
  ReportScriptError(wrapT, "ResumeHelper", message);
  threadFinished = true;
  Expire();
}

void tGirl::ReadOtherActorName(lua_State* T, int i) {
  int type = lua_type(T, i);
  if (type == LUA_TSTRING || type == LUA_TNUMBER) {
    otherActorName = thread.ToString(i);
  } else if (type == LUA_TTABLE) {
    // Through __index tables only: a script's __index function must not run (or raise) here.
    engine::LuaGetField(T, i, "name");
    otherActorName = thread.ToString(-1);
    lua_pop(T, 1);
  } else {
    otherActorName.clear();
  }
}

void tGirl::Resume(int condition) {
  if (!thread.IsValid() || threadFinished) return;
  if (condition == 0) {
    ResumeHelper(0);
    return;
  }
  thread.PushInteger(condition);
  ResumeHelper(1);
}

int tGirl::ResumeTest() {
  const uint32_t m = waitMask;
  if (m == 0) return 0;
  if (m & kTestedBeforeNow) {
    if ((m & Bit(RESUME::ON_WALKTO)) && AtTarget()) return Val(RESUME::ON_WALKTO);
    if ((m & Bit(RESUME::ON_ANIM)) && animSprite && !IsAnimPlaying()) return Val(RESUME::ON_ANIM);
    if ((m & Bit(RESUME::ON_MUSICDONE)) && SoundDone(&tSFXManager::IsMusicQuiteDone)) return Val(RESUME::ON_MUSICDONE);
    if ((m & Bit(RESUME::ON_MUSICQUITEDONE)) && SoundDone(&tSFXManager::IsMusicDone))
      return Val(RESUME::ON_MUSICQUITEDONE);
    if ((m & Bit(RESUME::ON_VOXDONE)) && SoundDone(&tSFXManager::IsVoxQuiteDone)) return Val(RESUME::ON_VOXDONE);
    if ((m & Bit(RESUME::ON_VOXQUITEDONE)) && SoundDone(&tSFXManager::IsVoxDone)) return Val(RESUME::ON_VOXQUITEDONE);
    if ((m & Bit(RESUME::ON_BGABORT)) && scene && scene->IsBGConversationAborted()) return Val(RESUME::ON_ABORT);
    if ((m & Bit(RESUME::ON_BGVOXDONE)) && SoundDone(&tSFXManager::IsBGVoxQuiteDone)) return Val(RESUME::ON_BGVOXDONE);
    if ((m & Bit(RESUME::ON_BGVOXQUITEDONE)) && SoundDone(&tSFXManager::IsBGVoxDone))
      return Val(RESUME::ON_BGVOXQUITEDONE);
    if ((m & Bit(RESUME::ON_PARTY)) && IsPartyDone()) return Val(RESUME::ON_PARTY);
    if ((m & Bit(RESUME::ON_DELAY)) && stepCount >= delayEndStep) return Val(RESUME::ON_DELAY);
  }
  if (m & Bit(RESUME::NOW)) return Val(RESUME::NOW);
  if (!(m & kTestedAfterNow)) return 0;
  if ((m & Bit(RESUME::ON_CLICK)) && wasClicked) return Val(RESUME::ON_CLICK);
  if ((m & Bit(RESUME::ON_MOUSE_NOT_DOWN)) && !IsMouseButtonDown()) return Val(RESUME::ON_MOUSE_NOT_DOWN);
  if ((m & Bit(RESUME::ON_NEWPOLY)) && enteredNewPoly) return Val(RESUME::ON_NEWPOLY);
  if ((m & Bit(RESUME::ON_FADE)) && scene && scene->IsFadeDone()) return Val(RESUME::ON_FADE);
  if ((m & Bit(RESUME::ON_SUBSCENE_OVER)) && scene && !scene->IsCoveredBySubScene())
    return Val(RESUME::ON_SUBSCENE_OVER);
  if (m & Bit(RESUME::ON_CHOICE)) {
    tScene* active = GetActiveScene();
    if (active && active->ChoicesDone()) return Val(RESUME::ON_CHOICE);
  }
  if (m & Bit(RESUME::ON_OTHER_WALKTO)) {
    tGirl* other = OtherActor(*this);
    if (other && other->AtTarget()) return Val(RESUME::ON_OTHER_WALKTO);
  }
  if (m & Bit(RESUME::ON_OTHER_ANIM)) {
    tGirl* other = OtherActor(*this);
    if (other && other->animSprite && !other->IsAnimPlaying()) return Val(RESUME::ON_OTHER_ANIM);
  }
  return 0;
}

void tGirl::Step() {
  // 1. Count the step.
  ++stepCount;
  // 2. At most one resume per step, first so what the script does counts now.
  // A thread waiting on NOW and nothing tested before it needs no test.
  if (const uint32_t m = waitMask) {
    int c = (m & (kTestedBeforeNow | Bit(RESUME::NOW))) == Bit(RESUME::NOW) ? Val(RESUME::NOW) : ResumeTest();
    if (c) Resume(c);
  }
  // 3. Timed end of the current line.
  if (speechEndStep > 0 && stepCount >= speechEndStep) EndLineByTime();
  // 4. Walking.
  if (mode != static_cast<int>(MODE::STATIC))
    WalkStep();
  else
    walkStep = zuVec2(0, 0);
  // 5. Talk animations move on from their "Pre" and "Post" parts.
  if ((talkAnimActive || postAnimPending) && !IsAnimPlaying()) ChooseAnim();
  // 6. Turning.
  if (desiredFacing != currentFacing) TurnStep();
  // 7. Arrival, item use and collisions; at rest on known ground the step only re-adds a zero move.
  if (AtRestOnKnownGround(*this))
    position = position + walkStep;
  else
    HandleArrivalAndCollisions();
  // 8. The party effect, when there is one.
  if (party) PartyStep(16);
}

void tGirl::Signal() {
  if (waitMask & Bit(RESUME::ON_SIGNAL)) waitMask |= Bit(RESUME::NOW);
}

int tGirl::StartProc(zuLuaState& L) {
  if (!L.IsFunction(-1) || !scene || !GetTable()) return 0;
  zuLuaState& S = scene->GetLua();
  if (!zuLuaState::SameGlobalState(L.GetState(), S.GetState())) {
    GlobalLuaError("StartProc", "A function cannot move to another scene's Lua state");
    return 0;
  }
  // The old coroutine may be the very one running this call: keep it alive.
  std::unique_ptr<zuLuaObj> anchor = std::move(threadAnchor);
  lua_State* T = CreateThread();
  if (!T) return 0;
  lua_xmove(L.GetState(), T, 1);  // the function
  lua_xmove(L.GetState(), T, 1);  // the actor table below it (the self argument)
  bool fromRunningThread = resuming;
  ResumeHelper(1);
  // When the old thread is running, the resume that runs it lets go of it once it yields.
  if (fromRunningThread && !heldOldThread) heldOldThread = std::move(anchor);
  return 0;
}

int tGirl::Spawn(zuLuaState& L) {
  if (!scene || !L.IsTable(-1)) return 0;
  tGirl* actor = scene->Spawn(L, position);
  if (!actor || !actor->GetTable()) return 0;
  actor->GetTable()->PushTo(L);
  return 1;
}

// --- handler runners --------------------------------------------------------------

int RunActorHandler(tGirl* actor, tGirl* target, const char* handler) {
  if (!actor || !target || !actor->GetTable() || !target->GetTable()) return 0;
  std::unique_ptr<zuLuaObj> fn = target->GetTable()->GetObj(handler);
  if (!fn->IsFunction()) return 0;
  zuLuaState& S = actor->GetTable()->GetLua();
  fn->PushTo(S);
  actor->GetTable()->PushTo(S);
  target->GetTable()->PushTo(S);
  if (S.PCall(2, 1, 0) != 0) {
    GlobalLuaError(handler, S.ToString(-1));
    S.Pop(1);
    return 0;
  }
  int result = S.ToInteger(-1);
  S.Pop(1);
  return result;
}

void tGirl::RunPointAtHandler(bool entered) {
  if (!GetTable()) return;
  std::unique_ptr<zuLuaObj> fn = GetTable()->GetObj("point_at_fn");
  if (!fn->IsFunction()) return;
  zuLuaState& S = GetTable()->GetLua();
  fn->PushTo(S);
  GetTable()->PushTo(S);
  S.PushBoolean(entered);
  if (S.PCall(2, 0, 0) != 0) {
    GlobalLuaError("point_at_fn", S.ToString(-1));
    S.Pop(1);
  }
}

bool tGirl::PushThreadHandler(const char* handler) {
  if (!GetTable() || !thread.IsValid()) return false;
  std::unique_ptr<zuLuaObj> fn = GetTable()->GetObj(handler);
  if (!fn->IsFunction()) return false;
  fn->PushTo(thread);
  GetTable()->PushTo(thread);
  return true;
}

void tGirl::ExecuteHandler(int nargs) {
  if (!thread.IsValid()) return;
  if (thread.PCall(nargs + 1, 0, 0) != 0) {
    GlobalLuaError("ExecuteHandler", thread.ToString(-1));
    thread.Pop(1);
  }
}

void tGirl::OnRelease(const zuVec2& releasePoint) {
  const uint32_t always = static_cast<uint32_t>(AFLAG::AFLAG_ALWAYS_ACCEPT_CLICKS);
  if (mode != static_cast<int>(MODE::FOLLOWCLICKS) && !HasFlag(always)) return;
  if (!scene) return;
  tGirl* target = scene->PickActor(releasePoint);
  if (target && (!HasFlag(always) || target == this)) RunReleaseHandler(this, target);
}
