/*
 * Holds the names and numbers of the script enumerations as constant data and serves them two
 * ways: as global Lua tables for scripts, and as C++ lookups from number back to name. An
 * IndexTable takes each number from the name's position, while a ValueTable pairs the two
 * explicitly, which allows negative numbers and flags. The Register functions for single
 * enumerations only choose a table and pass it to RegisterIndexTable or RegisterValueTable, both
 * of which start from a fresh global.
 */
#include "framework/vocabulary.h"

#include <iterator>

#include "framework/lua_obj.h"
#include "framework/lua_state.h"

namespace {

// The position is the number, so the order has to match the enum: ON_CLICK is fifth and therefore
// 4. A name put in the middle would shift each one after it, so new names go at the end, here and
// in the enum.
const char* const kResumeNames[] = {
    "NONE", "ON_WALKTO", "ON_DELAY", "NOW", "ON_CLICK", "ON_MOUSE_NOT_DOWN", "ON_SIGNAL", "ON_NEWPOLY",
    "ON_ABORT", "ON_ANIM", "ON_PARTY", "ON_FADE", "ON_CHOICE", "ON_VOXDONE", "ON_VOXQUITEDONE",
    "ON_BGVOXDONE", "ON_BGVOXQUITEDONE", "ON_OTHER_WALKTO", "ON_OTHER_ANIM", "ON_MUSICDONE",
    "ON_MUSICQUITEDONE", "ON_BGABORT", "ON_SUBSCENE_OVER"};
const char* const kResponseNames[] = {"WALKTO", "IGNORE", "INV_HANDLED", "INV_UNHANDLED"};
const char* const kMotionNames[] = {"STAND", "WALK", "SPECIAL"};
const char* const kModeNames[] = {"NONE", "CUTSCENE", "FOLLOWCLICKS", "STATIC", "DIALOG", "CHOICE"};
// NONE takes 0, so the directions run clockwise from N = 1 to NW = 8.
const char* const kDirNames[] = {"NONE", "N", "NE", "E", "SE", "S", "SW", "W", "NW"};
const char* const kZukeyNames[] = {"NONE", "ESCAPE", "ARROW_UP", "ARROW_DOWN", "ARROW_LEFT", "ARROW_RIGHT"};
// The prefix is part of the key: a script writes BLENDMODE.BLENDMODE_ADD and gets 2.
const char* const kBlendModeNames[] = {"BLENDMODE_NORMAL", "BLENDMODE_OPAQUE", "BLENDMODE_ADD",
                                       "BLENDMODE_SUBTRACT", "BLENDMODE_MULTIPLY"};
const char* const kHAlignNames[] = {"LEFT", "CENTER", "RIGHT"};
const char* const kAnchorNames[] = {"TOP", "CENTER", "BOTTOM"};
const char* const kStartModeNames[] = {"NONE", "NEW", "LOAD", "RESUME", "ACTIVITY"};

// Each check compares the number of names with the last enumerator plus one, for DIR 8 + 1 = 9. It
// catches a missing name but not two that are swapped. After appending an enumerator, name the new
// last one here, or the check still measures against the old end.
static_assert(std::size(kResumeNames) == static_cast<size_t>(RESUME::ON_SUBSCENE_OVER) + 1);
static_assert(std::size(kResponseNames) == static_cast<size_t>(RESPONSE::INV_UNHANDLED) + 1);
static_assert(std::size(kMotionNames) == static_cast<size_t>(MOTION::SPECIAL) + 1);
static_assert(std::size(kModeNames) == static_cast<size_t>(MODE::CHOICE) + 1);
static_assert(std::size(kDirNames) == static_cast<size_t>(DIR::NW) + 1);
static_assert(std::size(kZukeyNames) == static_cast<size_t>(ZUKEY::ARROW_RIGHT) + 1);
static_assert(std::size(kBlendModeNames) == static_cast<size_t>(BLENDMODE::BLENDMODE_MULTIPLY) + 1);
static_assert(std::size(kHAlignNames) == static_cast<size_t>(HALIGN::RIGHT) + 1);
static_assert(std::size(kAnchorNames) == static_cast<size_t>(ANCHOR::BOTTOM) + 1);
static_assert(std::size(kStartModeNames) == static_cast<size_t>(STARTMODE::ACTIVITY) + 1);

// Registration order matters to nothing but is kept as listed (BY_POLY before FIXED).
const NamedValue kDepthValues[] = {
    {"DEPTH_FRONTMOST", -1}, {"DEPTH_BACKMOST", -2}, {"DEPTH_BY_Y", -3}, {"DEPTH_BY_POLY", -5},
    {"DEPTH_FIXED", -4},     {"DEPTH_OVER_HUD", -6}, {nullptr, 0}};
// One bit per flag, from 1 up to 1 << 20, so flags combine by OR: AFLAG_FIXED_HALO with
// AFLAG_SCALE_BY_Y is 4 | 32 = 36. The AFLAG enum states the same numbers and nothing here
// compares the two at compile time, so change both together.
const NamedValue kAflagValues[] = {{"AFLAG_OBJECT_COLLIDE_DETECT", 1},
                                   {"AFLAG_OBJECT_COLLIDE_CAUSE", 2},
                                   {"AFLAG_FIXED_HALO", 4},
                                   {"AFLAG_SPECIAL_ANIM", 8},
                                   {"AFLAG_TALKING", 16},
                                   {"AFLAG_SCALE_BY_Y", 32},
                                   {"AFLAG_USE_LIGHTMAP", 64},
                                   {"AFLAG_HALO_FOR_USE_ONLY", 128},
                                   {"AFLAG_IGNORE_GROUND_MESH", 256},
                                   {"AFLAG_NO_VOX", 512},
                                   {"AFLAG_X_FLIPPABLE", 1024},
                                   {"AFLAG_FIXED_SCREEN", 2048},
                                   {"AFLAG_NEW_PARTY", 4096},
                                   {"AFLAG_NO_GROUND_CLICKS", 8192},
                                   {"AFLAG_TEXT_ON_ACTOR", 16384},
                                   {"AFLAG_NON_SPEECH", 32768},
                                   {"AFLAG_HALO_NO_SCALE", 65536},
                                   {"AFLAG_ALWAYS_ACCEPT_CLICKS", 131072},
                                   {"AFLAG_SCALE_BY_X", 262144},
                                   {"AFLAG_FLIP_Y_ANIM", 524288},
                                   {"AFLAG_TURN_GREY", 1048576},
                                   {nullptr, 0}};
const NamedValue kClampValues[] = {{"CLAMP_NONE", 0}, {"CLAMP_SCREEN", 1}, {nullptr, 0}};
const NamedValue kBubbleValues[] = {{"BUBBLE_NONE", 0},       {"BUBBLE_SHOW", 1},        {"BUBBLE_AUTOFLIP", 2},
                                    {"BUBBLE_FORCEFLIP", 4},  {"BUBBLE_FORCEVFLIP", 8}, {"BUBBLE_AUTOVFLIP", 16},
                                    {nullptr, 0}};
// BAG_NONE is -1, which a position cannot express, hence a value table although the other two are
// 0 and 1.
const NamedValue kBagValues[] = {{"BAG_INV", 0}, {"BAG_MAGIC", 1}, {"BAG_NONE", -1}, {nullptr, 0}};

}  // namespace

// The header's extern declarations give these const objects external linkage. The name arrays they
// point to stay private to this file but last as long as the program, so the pointers remain
// valid.
const IndexTable kResumeTable{"RESUME", "BADRESUME", kResumeNames, std::size(kResumeNames)};
const IndexTable kResponseTable{"RESPONSE", "BADRESPONSE", kResponseNames, std::size(kResponseNames)};
const IndexTable kMotionTable{"MOTION", "BADMOTION", kMotionNames, std::size(kMotionNames)};
const IndexTable kModeTable{"MODE", "BADMODE", kModeNames, std::size(kModeNames)};
const IndexTable kDirTable{"DIR", "BADDIR", kDirNames, std::size(kDirNames)};
const IndexTable kZukeyTable{"ZUKEY", "BADZUKEY", kZukeyNames, std::size(kZukeyNames)};
const IndexTable kBlendModeTable{"BLENDMODE", "BADBLENDMODE", kBlendModeNames, std::size(kBlendModeNames)};
const IndexTable kHAlignTable{"HALIGN", "BADHALIGN", kHAlignNames, std::size(kHAlignNames)};
const IndexTable kAnchorTable{"ANCHOR", "BADANCHOR", kAnchorNames, std::size(kAnchorNames)};
const IndexTable kStartModeTable{"STARTMODE", "BADSTARTMODE", kStartModeNames, std::size(kStartModeNames)};
const ValueTable kDepthTable{"DEPTH", kDepthValues};
const ValueTable kAflagTable{"AFLAG", kAflagValues};
const ValueTable kClampTable{"CLAMP", kClampValues};
const ValueTable kBubbleTable{"BUBBLE", kBubbleValues};
const ValueTable kBagTable{"BAG", kBagValues};

// A DIR of 3 answers "E", and 9 or -1 answers "BADDIR", so the result can be printed without a
// null test.
const char* GetIndexName(const IndexTable& table, int value) {
  // Unsigned test: negative numbers are out of range too.
  if (static_cast<unsigned>(value) < table.count) return table.names[value];
  return table.bad;
}

const char* GetResumeName(int v) { return GetIndexName(kResumeTable, v); }
const char* GetResponseName(int v) { return GetIndexName(kResponseTable, v); }
const char* GetMotionName(int v) { return GetIndexName(kMotionTable, v); }
const char* GetModeName(int v) { return GetIndexName(kModeTable, v); }
const char* GetDirName(int v) { return GetIndexName(kDirTable, v); }
const char* GetZukeyName(int v) { return GetIndexName(kZukeyTable, v); }
const char* GetBlendModeName(int v) { return GetIndexName(kBlendModeTable, v); }
const char* GetHAlignName(int v) { return GetIndexName(kHAlignTable, v); }
const char* GetAnchorName(int v) { return GetIndexName(kAnchorTable, v); }
const char* GetStartModeName(int v) { return GetIndexName(kStartModeTable, v); }

// Searched by value because the numbers are not positions. Unlike GetIndexName it has no fallback
// text, so callers must handle nullptr.
const char* GetBagName(int value) {
  for (const NamedValue* e = kBagValues; e->name; ++e)
    if (e->value == value) return e->name;
  return nullptr;
}

namespace {
// A fresh table stored as the global, then filled through a table handle.
std::unique_ptr<zuLuaTable> NewGlobalTable(zuLuaState& L, const char* global) {
  L.CreateTable();
  // Setting a Lua global pops the value on top, so a second reference is pushed first and one is
  // still on the stack when the handle is made.
  L.PushValue(-1);
  L.SetGlobal(global);
  return std::make_unique<zuLuaTable>(L.GetState(), global);
}
}  // namespace

// Only name to number is stored, such as DIR.NW = 8; going back is GetIndexName's work.
// Registering again puts a new table in the global, so anything a script had added to the old one
// is no longer found there.
void RegisterIndexTable(zuLuaState& L, const IndexTable& table) {
  auto t = NewGlobalTable(L, table.global);
  for (size_t i = 0; i < table.count; ++i) t->SetInt(table.names[i], static_cast<int>(i));
}

void RegisterValueTable(zuLuaState& L, const ValueTable& table) {
  auto t = NewGlobalTable(L, table.global);
  // The null name ends the loop, not a zero value: CLAMP_NONE is 0 and still gets registered.
  for (const NamedValue* e = table.entries; e->name; ++e) t->SetInt(e->name, e->value);
}

void RegisterResumeEnum(zuLuaState& L) { RegisterIndexTable(L, kResumeTable); }
void RegisterResponseEnum(zuLuaState& L) { RegisterIndexTable(L, kResponseTable); }
void RegisterMotionEnum(zuLuaState& L) { RegisterIndexTable(L, kMotionTable); }
void RegisterModeEnum(zuLuaState& L) { RegisterIndexTable(L, kModeTable); }
void RegisterDirEnum(zuLuaState& L) { RegisterIndexTable(L, kDirTable); }
void RegisterZukeyEnum(zuLuaState& L) { RegisterIndexTable(L, kZukeyTable); }
void RegisterBlendModeEnum(zuLuaState& L) { RegisterIndexTable(L, kBlendModeTable); }
void RegisterHAlignEnum(zuLuaState& L) { RegisterIndexTable(L, kHAlignTable); }
void RegisterAnchorEnum(zuLuaState& L) { RegisterIndexTable(L, kAnchorTable); }
void RegisterStartModeEnum(zuLuaState& L) { RegisterIndexTable(L, kStartModeTable); }
void RegisterDepthEnum(zuLuaState& L) { RegisterValueTable(L, kDepthTable); }
void RegisterAflagEnum(zuLuaState& L) { RegisterValueTable(L, kAflagTable); }
void RegisterClampEnum(zuLuaState& L) { RegisterValueTable(L, kClampTable); }
void RegisterBubbleEnum(zuLuaState& L) { RegisterValueTable(L, kBubbleTable); }
void RegisterBagEnum(zuLuaState& L) { RegisterValueTable(L, kBagTable); }

// No list of tables is walked here, so a new scene enumeration needs its own line as well as its
// Register function.
void RegisterSceneVocabulary(zuLuaState& L) {
  RegisterResumeEnum(L);
  RegisterDirEnum(L);
  RegisterDepthEnum(L);
  RegisterModeEnum(L);
  RegisterMotionEnum(L);
  RegisterAflagEnum(L);
  RegisterBagEnum(L);
  RegisterResponseEnum(L);
  RegisterZukeyEnum(L);
  RegisterClampEnum(L);
  RegisterAnchorEnum(L);
  RegisterHAlignEnum(L);
  RegisterBlendModeEnum(L);
  RegisterBubbleEnum(L);
}
