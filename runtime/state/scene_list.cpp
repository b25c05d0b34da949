/*
 * Runs the scene list script in a temporary Lua state and copies its tables into lists the session
 * owns, so nothing refers to that state once loading ends. The scene count is also handed to the
 * front-end script, and the cursors go to the item cursors. Earned awards are not kept in the
 * award list: they are medals in the profile's score store, and the total score is worked out from
 * them again at each award.
 */
#include "runtime/state/scene_list.h"

#include <cstdio>

#include "framework/script_error.h"
#include "runtime/state/player_profile.h"
#include "platform/config.h"
#include "platform/files.h"
#include "platform/hiscores.h"
#include "platform/log.h"
#include "platform/lua_values.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "runtime/session.h"
#include "runtime/state/item_cursors.h"

namespace {


// Never run metamethods while reading a content file's tables: a raw read cannot raise.
void PushGlobal(lua_State* L, const char* name) {
  lua_pushstring(L, name);
  lua_rawget(L, LUA_GLOBALSINDEX);
}

// Accepts real strings only; a number or a missing element gives an empty string. The type is
// checked first because lua_tolstring would turn a number into a string on the stack.
std::string StringAt(lua_State* L, int table, int i) {
  lua_rawgeti(L, table, i);
  std::string out;
  if (lua_type(L, -1) == LUA_TSTRING) {
    size_t n = 0;
    const char* s = lua_tolstring(L, -1, &n);
    // Copied before the pop, since Lua may free the characters once the value is off the stack.
    out.assign(s, n);
  }
  lua_pop(L, 1);
  return out;
}

// A missing element or one of another type, even a string of digits, gives 0.
double NumberAt(lua_State* L, int table, int i) {
  lua_rawgeti(L, table, i);
  double v = lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : 0.0;
  lua_pop(L, 1);
  return v;
}

// Calls fn(elementIndex) for each element of the global array `name` that is a
// table, stopping at the first that is not. The element is on top of the stack.
template <class Fn>
void ForEachTable(lua_State* L, const char* name, Fn fn) {
  PushGlobal(L, name);
  if (lua_type(L, -1) == LUA_TTABLE) {
    for (int i = 1;; ++i) {
      lua_rawgeti(L, -1, i);
      if (lua_type(L, -1) != LUA_TTABLE) {
        lua_pop(L, 1);
        break;
      }
      // The callback has to leave the stack as it found it: the pop below and the next read both
      // count from the top.
      fn(lua_gettop(L));
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);
}

}  // namespace

std::vector<tSceneListEntry>& GetSceneList() { return GameSession().sceneList; }

// The first entry of that name wins. The pointer leads into the session's list and does not
// survive a reload.
const tSceneListEntry* FindSceneListEntry(const std::string& name) {
  for (const tSceneListEntry& e : GetSceneList())
    if (e.name == name) return &e;
  return nullptr;
}

int GetCurrentSceneIndex() { return GameSession().currentSceneIndex; }
void SetCurrentSceneIndex(int index) { GameSession().currentSceneIndex = index; }

tAwardList& GetAwardList() { return GameSession().awards; }
tRankList& GetRankList() { return GameSession().ranks; }

void tAwardList::Load(lua_State* L) {
  mAwards.clear();
  ForEachTable(L, "awardlist", [&](int t) { mAwards.push_back({StringAt(L, t, 1), engine::LuaNumberToInt(NumberAt(L, t, 2))}); });
  for (size_t i = 0; i < mAwards.size(); ++i) {
    char key[48];
    // Config names count from 1, so the first award is stored under "pfgamemedalname1".
    std::snprintf(key, sizeof key, "%s%d", "pfgamemedalname", static_cast<int>(i) + 1);
    engine::SetConfig(key, mAwards[i].name);
  }
}

const tAwardEntry* tAwardList::GetAt(int index) const {
  if (mAwards.empty()) return nullptr;
  if (index <= 0) return &mAwards.front();
  return index < GetCount() ? &mAwards[static_cast<size_t>(index)] : nullptr;
}

bool tAwardList::IsAwardEarned(const std::string& name) const {
  engine::TPfHiscores* scores = GetProfileHiscores();
  if (!scores) return false;
  engine::TMedalEntry medal;
  const int n = scores->GetLocalMedalCount();
  for (int i = 0; i < n; ++i)
    if (scores->GetLocalMedal(i, medal) && medal.name == name) return true;
  return false;
}

void tAwardList::EarnAward(const std::string& name) {
  engine::TPfHiscores* scores = GetProfileHiscores();
  if (!scores) {
    engine::Log("tAwardList::EarnAward: there is no player profile yet; '%s' is not recorded", name.c_str());
    return;
  }
  // The medal is added before the sum is taken, so that this award counts. With awards of 100 and
  // 50 points both earned the score is 150, and earning one again leaves it at 150.
  scores->AddLocalMedal(name, 0, "unused_soec_storage");
  // Each award counts once, however many times it was earned.
  int sum = 0;
  for (const tAwardEntry& a : mAwards)
    if (IsAwardEarned(a.name)) sum += a.points;
  scores->AddLocalScore(sum, true, "");
  if (tPlayerProfile* profile = GetPlayerProfile()) profile->LogHighScore();
}

void tRankList::Load(lua_State* L) {
  mRanks.clear();
  ForEachTable(L, "ranklist", [&](int t) { mRanks.push_back({StringAt(L, t, 1), engine::LuaNumberToInt(NumberAt(L, t, 2))}); });
}

// The ranks have to be listed by rising bound. With bounds 100 and 200, a score of 100 gets the
// first, 101 the second and 201 an empty text.
std::string tRankList::GetRankDesc(int score) const {
  for (const tRankEntry& r : mRanks)
    if (r.points >= score) return r.textId;
  return "";
}

bool LoadSceneList(const std::string& file) {
  engine::TScript script;
  // A list that is there but does not run leaves the game without scenes: said
  // once, over the first screen, with the script's own error.
  if (engine::FileExists(file))
    script.SetErrorReporter([](const std::string&, const std::string& message) {
      GlobalLuaError("LoadSceneList", message + " (the game has no scenes, awards, ranks or cursors)");
    });
  // No list has been cleared at this point, so a failed run leaves the earlier contents in place.
  if (!script.RunScript(file)) {
    engine::Log("LoadSceneList: '%s' did not run; no scenes, awards, ranks or cursors are loaded", file.c_str());
    return false;
  }
  lua_State* L = script.GetLuaState();
  GetAwardList().Load(L);
  GetRankList().Load(L);

  std::vector<tSceneListEntry>& scenes = GetSceneList();
  scenes.clear();
  PushGlobal(L, "scenelist");
  // A scene without a name keeps its place, since choosers and "kSceneCount"
  // count by index; choosing it loads nothing.
  auto add = [&](tSceneListEntry e, int i) {
    if (e.name.empty()) engine::Log("LoadSceneList: %s: scene %d has no name; choosing it loads nothing", file.c_str(), i);
    scenes.push_back(std::move(e));
  };
  if (lua_type(L, -1) == LUA_TTABLE) {
    for (int i = 1;; ++i) {
      lua_rawgeti(L, -1, i);
      int type = lua_type(L, -1);
      if (type == LUA_TSTRING || type == LUA_TNUMBER) {
        std::string s = lua_tostring(L, -1);
        // A bare string or number serves as both label and scene name, with "quest/" as the
        // folder.
        add({s, s, "quest/"}, i);
      } else if (type == LUA_TTABLE) {
        int t = lua_gettop(L);
        // The script's order is label, folder, name, while the struct wants label, name, folder;
        // hence 1, 3, 2.
        add({StringAt(L, t, 1), StringAt(L, t, 3), StringAt(L, t, 2)}, i);
      } else {
        // Any other type ends the list, so entries after a gap are not read. The break skips the
        // pop below, so the value is removed here.
        lua_pop(L, 1);
        break;
      }
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);

  if (engine::TScript* front = engine::TPlatform::GetInstance()->GetFrontEndScript()) {
    // The front end has a Lua state of its own, so the count is set there and not in the list's
    // state.
    lua_State* F = front->GetLuaState();
    lua_pushnumber(F, static_cast<lua_Number>(scenes.size()));
    lua_setglobal(F, "kSceneCount");
  } else {
    engine::Log("LoadSceneList: there is no front-end script; \"kSceneCount\" is not set");
  }

  ForEachTable(L, "cursorlist", [&](int t) {
    // Elements 3 and 4 are the hot spot; left out, they are 0.
    engine::TVec2 hot{static_cast<float>(NumberAt(L, t, 3)), static_cast<float>(NumberAt(L, t, 4))};
    ItemCursors().AddCursor(StringAt(L, t, 1), StringAt(L, t, 2), hot);
  });
  return true;
}
