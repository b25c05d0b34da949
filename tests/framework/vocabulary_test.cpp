// The script vocabulary against the published list of names and numbers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/vocabulary.h"
#include "support/lua_fixture.h"

namespace {

// One global script table as it should look: its name and each entry's name and number. The
// pointers refer to string literals, so copies of this struct stay valid.
struct Expected {
  const char* global;
  std::vector<std::pair<const char*, int>> entries;
};

// Written out from the published tables, not from the game's arrays.
std::vector<Expected> IndexTables() {
  // An entry's position is its number, so inserting a name in the middle of a list below shifts
  // the ones after it.
  auto numbered = [](const char* g, std::vector<const char*> names) {
    Expected e{g, {}};
    for (size_t i = 0; i < names.size(); ++i) e.entries.push_back({names[i], static_cast<int>(i)});
    return e;
  };
  return {
      numbered("RESUME", {"NONE", "ON_WALKTO", "ON_DELAY", "NOW", "ON_CLICK", "ON_MOUSE_NOT_DOWN", "ON_SIGNAL",
                          "ON_NEWPOLY", "ON_ABORT", "ON_ANIM", "ON_PARTY", "ON_FADE", "ON_CHOICE", "ON_VOXDONE",
                          "ON_VOXQUITEDONE", "ON_BGVOXDONE", "ON_BGVOXQUITEDONE", "ON_OTHER_WALKTO",
                          "ON_OTHER_ANIM", "ON_MUSICDONE", "ON_MUSICQUITEDONE", "ON_BGABORT", "ON_SUBSCENE_OVER"}),
      numbered("RESPONSE", {"WALKTO", "IGNORE", "INV_HANDLED", "INV_UNHANDLED"}),
      numbered("MOTION", {"STAND", "WALK", "SPECIAL"}),
      numbered("MODE", {"NONE", "CUTSCENE", "FOLLOWCLICKS", "STATIC", "DIALOG", "CHOICE"}),
      numbered("DIR", {"NONE", "N", "NE", "E", "SE", "S", "SW", "W", "NW"}),
      numbered("ZUKEY", {"NONE", "ESCAPE", "ARROW_UP", "ARROW_DOWN", "ARROW_LEFT", "ARROW_RIGHT"}),
      numbered("BLENDMODE", {"BLENDMODE_NORMAL", "BLENDMODE_OPAQUE", "BLENDMODE_ADD", "BLENDMODE_SUBTRACT",
                             "BLENDMODE_MULTIPLY"}),
      numbered("HALIGN", {"LEFT", "CENTER", "RIGHT"}),
      numbered("ANCHOR", {"TOP", "CENTER", "BOTTOM"}),
      numbered("STARTMODE", {"NONE", "NEW", "LOAD", "RESUME", "ACTIVITY"}),
  };
}

// Tables whose numbers are not plain positions: negative values, bit flags, or entries listed out
// of numeric order. Each number is therefore spelled out beside its name.
std::vector<Expected> ValueTables() {
  Expected aflag{"AFLAG", {}};
  const char* flags[] = {"AFLAG_OBJECT_COLLIDE_DETECT", "AFLAG_OBJECT_COLLIDE_CAUSE", "AFLAG_FIXED_HALO",
                         "AFLAG_SPECIAL_ANIM", "AFLAG_TALKING", "AFLAG_SCALE_BY_Y", "AFLAG_USE_LIGHTMAP",
                         "AFLAG_HALO_FOR_USE_ONLY", "AFLAG_IGNORE_GROUND_MESH", "AFLAG_NO_VOX",
                         "AFLAG_X_FLIPPABLE", "AFLAG_FIXED_SCREEN", "AFLAG_NEW_PARTY", "AFLAG_NO_GROUND_CLICKS",
                         "AFLAG_TEXT_ON_ACTOR", "AFLAG_NON_SPEECH", "AFLAG_HALO_NO_SCALE",
                         "AFLAG_ALWAYS_ACCEPT_CLICKS", "AFLAG_SCALE_BY_X", "AFLAG_FLIP_Y_ANIM", "AFLAG_TURN_GREY"};
  // Each flag gets the bit of its position, from 1 for the first to 1 << 20 = 1048576 for the
  // last. The bound 21 is written by hand and has to match the array length, or the loop reads
  // past the end or skips a flag.
  for (int bit = 0; bit < 21; ++bit) aflag.entries.push_back({flags[bit], 1 << bit});
  return {
      {"DEPTH",
       {{"DEPTH_FRONTMOST", -1}, {"DEPTH_BACKMOST", -2}, {"DEPTH_BY_Y", -3}, {"DEPTH_BY_POLY", -5},
        {"DEPTH_FIXED", -4}, {"DEPTH_OVER_HUD", -6}}},
      aflag,
      {"CLAMP", {{"CLAMP_NONE", 0}, {"CLAMP_SCREEN", 1}}},
      {"BUBBLE",
       {{"BUBBLE_NONE", 0}, {"BUBBLE_SHOW", 1}, {"BUBBLE_AUTOFLIP", 2}, {"BUBBLE_FORCEFLIP", 4},
        {"BUBBLE_FORCEVFLIP", 8}, {"BUBBLE_AUTOVFLIP", 16}}},
      {"BAG", {{"BAG_INV", 0}, {"BAG_MAGIC", 1}, {"BAG_NONE", -1}}},
  };
}

class VocabularyTest : public garvo_test::LuaFixture {
 protected:
  // The global table's entries must be exactly the expected ones.
  void CheckGlobal(const Expected& e) {
    SCOPED_TRACE(e.global);
    lua_getglobal(L, e.global);
    // A failed assertion returns from this helper but not from the calling test, and leaves the
    // value on the Lua stack.
    ASSERT_TRUE(lua_istable(L, -1));
    for (const auto& [name, value] : e.entries) {
      lua_getfield(L, -1, name);
      // A missing entry is nil, which lua_tointeger turns into 0. Without this check, a missing
      // name whose expected number is 0 would pass.
      EXPECT_TRUE(lua_isnumber(L, -1)) << name;
      EXPECT_EQ(lua_tointeger(L, -1), value) << name;
      lua_pop(L, 1);
    }
    // The loop above finds missing or wrong entries; the count finds extra ones. Both together
    // make the match exact.
    size_t count = 0;
    lua_pushnil(L);
    while (lua_next(L, -2)) {
      ++count;
      // Drops the value but keeps the key, which lua_next needs to find the next entry.
      lua_pop(L, 1);
    }
    EXPECT_EQ(count, e.entries.size());
    lua_pop(L, 1);
  }
};

TEST_F(VocabularyTest, SceneTablesAndStartModeMatchTheList) {
  RegisterSceneVocabulary(S);
  lua_getglobal(L, "STARTMODE");
  EXPECT_TRUE(lua_isnil(L, -1));  // the profile functions register it, not the scene
  lua_pop(L, 1);
  // Has to come before the loops, because IndexTables also lists STARTMODE.
  RegisterStartModeEnum(S);
  for (const auto& e : IndexTables()) CheckGlobal(e);
  for (const auto& e : ValueTables()) CheckGlobal(e);
  // Registration and the checks must leave the Lua stack as they found it.
  EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(VocabularyTest, NameFunctionsAnswerBadOutOfRange) {
  using NameFn = const char* (*)(int);
  // Same order as IndexTables, since the loop pairs the two by position. The size and name
  // assertions stop the test when they drift apart.
  std::pair<const char*, NameFn> fns[] = {
      {"RESUME", GetResumeName},      {"RESPONSE", GetResponseName}, {"MOTION", GetMotionName},
      {"MODE", GetModeName},          {"DIR", GetDirName},           {"ZUKEY", GetZukeyName},
      {"BLENDMODE", GetBlendModeName}, {"HALIGN", GetHAlignName},    {"ANCHOR", GetAnchorName},
      {"STARTMODE", GetStartModeName}};
  auto tables = IndexTables();
  ASSERT_EQ(tables.size(), std::size(fns));
  for (size_t t = 0; t < tables.size(); ++t) {
    const auto& e = tables[t];
    ASSERT_STREQ(fns[t].first, e.global);
    for (const auto& [name, value] : e.entries) EXPECT_STREQ(fns[t].second(value), name) << e.global;
    std::string bad = std::string("BAD") + e.global;
    // The entry count is the first number past the end: MOTION has 3 entries, so 3 must give
    // "BADMOTION". Comparing with a std::string compares the text, not the pointers.
    EXPECT_EQ(fns[t].second(static_cast<int>(e.entries.size())), bad);
    EXPECT_EQ(fns[t].second(-1), bad);
  }
  EXPECT_STREQ(GetResumeName(22), "ON_SUBSCENE_OVER");
  EXPECT_STREQ(GetResumeName(23), "BADRESUME");
}

TEST_F(VocabularyTest, BagNames) {
  EXPECT_STREQ(GetBagName(0), "BAG_INV");
  EXPECT_STREQ(GetBagName(1), "BAG_MAGIC");
  EXPECT_STREQ(GetBagName(-1), "BAG_NONE");
  // Unlike the other name functions, this one answers null for an unknown number instead of a
  // "BAD" text, so callers have to check before using it. Note that -1 is a real bag here, not an
  // error.
  EXPECT_EQ(GetBagName(2), nullptr);
  EXPECT_EQ(GetBagName(-2), nullptr);
}

TEST_F(VocabularyTest, RegisteringTwiceGivesAFreshTable) {
  RegisterDirEnum(S);
  // Keeping the old table in "first" lets the script compare identities afterwards. The added
  // EXTRA would survive if the second registration refilled the old table.
  Run("first = DIR DIR.EXTRA = 99");
  RegisterDirEnum(S);
  EXPECT_EQ(Eval("return first ~= DIR and DIR.EXTRA == nil and DIR.NW == 8"), "true");
}

// The C++ enumerations other code switches on carry the same numbers.
static_assert(static_cast<int>(RESUME::ON_WALKTO) == 1 && static_cast<int>(RESUME::ON_SUBSCENE_OVER) == 22);
static_assert(static_cast<int>(DIR::NW) == 8 && static_cast<int>(ZUKEY::ARROW_RIGHT) == 5);
static_assert(static_cast<int>(STARTMODE::ACTIVITY) == 4 && static_cast<int>(MODE::CHOICE) == 5);
// These values run downwards from -1, so they cannot be used as array indexes.
static_assert(static_cast<int>(DEPTH::DEPTH_BY_POLY) == -5 && static_cast<int>(DEPTH::DEPTH_OVER_HUD) == -6);
static_assert(static_cast<int>(AFLAG::AFLAG_TURN_GREY) == 1048576 && static_cast<int>(BAG::BAG_NONE) == -1);
static_assert(static_cast<int>(BUBBLE::BUBBLE_AUTOVFLIP) == 16 && static_cast<int>(BLENDMODE::BLENDMODE_MULTIPLY) == 4);

}  // namespace
