#pragma once
// The script vocabulary: global Lua tables naming the game's enumerations and
// flag sets. The numbers are shared with scripts and saved games: never renumber.
#include <cstddef>

class zuLuaState;

// Index tables: names numbered 0, 1, 2, ...
enum class RESUME : int {
  NONE, ON_WALKTO, ON_DELAY, NOW, ON_CLICK, ON_MOUSE_NOT_DOWN, ON_SIGNAL, ON_NEWPOLY, ON_ABORT, ON_ANIM,
  ON_PARTY, ON_FADE, ON_CHOICE, ON_VOXDONE, ON_VOXQUITEDONE, ON_BGVOXDONE, ON_BGVOXQUITEDONE,
  ON_OTHER_WALKTO, ON_OTHER_ANIM, ON_MUSICDONE, ON_MUSICQUITEDONE, ON_BGABORT, ON_SUBSCENE_OVER
};
enum class RESPONSE : int { WALKTO, IGNORE, INV_HANDLED, INV_UNHANDLED };
enum class MOTION : int { STAND, WALK, SPECIAL };
enum class MODE : int { NONE, CUTSCENE, FOLLOWCLICKS, STATIC, DIALOG, CHOICE };
enum class DIR : int { NONE, N, NE, E, SE, S, SW, W, NW };
enum class ZUKEY : int { NONE, ESCAPE, ARROW_UP, ARROW_DOWN, ARROW_LEFT, ARROW_RIGHT };
enum class BLENDMODE : int {
  BLENDMODE_NORMAL, BLENDMODE_OPAQUE, BLENDMODE_ADD, BLENDMODE_SUBTRACT, BLENDMODE_MULTIPLY
};
enum class HALIGN : int { LEFT, CENTER, RIGHT };
enum class ANCHOR : int { TOP, CENTER, BOTTOM };
enum class STARTMODE : int { NONE, NEW, LOAD, RESUME, ACTIVITY };

// Value tables.
enum class DEPTH : int {
  DEPTH_FRONTMOST = -1, DEPTH_BACKMOST = -2, DEPTH_BY_Y = -3, DEPTH_BY_POLY = -5, DEPTH_FIXED = -4,
  DEPTH_OVER_HUD = -6
};
enum class AFLAG : int {
  AFLAG_OBJECT_COLLIDE_DETECT = 1 << 0, AFLAG_OBJECT_COLLIDE_CAUSE = 1 << 1, AFLAG_FIXED_HALO = 1 << 2,
  AFLAG_SPECIAL_ANIM = 1 << 3, AFLAG_TALKING = 1 << 4, AFLAG_SCALE_BY_Y = 1 << 5, AFLAG_USE_LIGHTMAP = 1 << 6,
  AFLAG_HALO_FOR_USE_ONLY = 1 << 7, AFLAG_IGNORE_GROUND_MESH = 1 << 8, AFLAG_NO_VOX = 1 << 9,
  AFLAG_X_FLIPPABLE = 1 << 10, AFLAG_FIXED_SCREEN = 1 << 11, AFLAG_NEW_PARTY = 1 << 12,
  AFLAG_NO_GROUND_CLICKS = 1 << 13, AFLAG_TEXT_ON_ACTOR = 1 << 14, AFLAG_NON_SPEECH = 1 << 15,
  AFLAG_HALO_NO_SCALE = 1 << 16, AFLAG_ALWAYS_ACCEPT_CLICKS = 1 << 17, AFLAG_SCALE_BY_X = 1 << 18,
  AFLAG_FLIP_Y_ANIM = 1 << 19, AFLAG_TURN_GREY = 1 << 20
};
enum class CLAMP : int { CLAMP_NONE = 0, CLAMP_SCREEN = 1 };
enum class BUBBLE : int {
  BUBBLE_NONE = 0, BUBBLE_SHOW = 1, BUBBLE_AUTOFLIP = 2, BUBBLE_FORCEFLIP = 4, BUBBLE_FORCEVFLIP = 8,
  BUBBLE_AUTOVFLIP = 16
};
enum class BAG : int { BAG_INV = 0, BAG_MAGIC = 1, BAG_NONE = -1 };

// Tables as data, for registration and for tests.
struct IndexTable {
  const char* global;
  const char* bad;  // the answer for an out-of-range value
  const char* const* names;
  size_t count;
};
struct NamedValue {
  const char* name;  // nullptr ends the list
  int value;
};
struct ValueTable {
  const char* global;
  const NamedValue* entries;
};

extern const IndexTable kResumeTable, kResponseTable, kMotionTable, kModeTable, kDirTable, kZukeyTable,
    kBlendModeTable, kHAlignTable, kAnchorTable, kStartModeTable;
extern const ValueTable kDepthTable, kAflagTable, kClampTable, kBubbleTable, kBagTable;

// Name of an index-table value; "BAD" + the table's name when out of range.
const char* GetIndexName(const IndexTable& table, int value);
const char* GetResumeName(int value);
const char* GetResponseName(int value);
const char* GetMotionName(int value);
const char* GetModeName(int value);
const char* GetDirName(int value);
const char* GetZukeyName(int value);
const char* GetBlendModeName(int value);
const char* GetHAlignName(int value);
const char* GetAnchorName(int value);
const char* GetStartModeName(int value);
// "BAG_INV", "BAG_MAGIC", "BAG_NONE", or nullptr for any other value.
const char* GetBagName(int value);

void RegisterIndexTable(zuLuaState& L, const IndexTable& table);
void RegisterValueTable(zuLuaState& L, const ValueTable& table);
void RegisterResumeEnum(zuLuaState& L);
void RegisterResponseEnum(zuLuaState& L);
void RegisterMotionEnum(zuLuaState& L);
void RegisterModeEnum(zuLuaState& L);
void RegisterDirEnum(zuLuaState& L);
void RegisterZukeyEnum(zuLuaState& L);
void RegisterBlendModeEnum(zuLuaState& L);
void RegisterHAlignEnum(zuLuaState& L);
void RegisterAnchorEnum(zuLuaState& L);
void RegisterStartModeEnum(zuLuaState& L);
void RegisterDepthEnum(zuLuaState& L);
void RegisterAflagEnum(zuLuaState& L);
void RegisterClampEnum(zuLuaState& L);
void RegisterBubbleEnum(zuLuaState& L);
void RegisterBagEnum(zuLuaState& L);

// The fourteen tables a scene-level Lua state gets, in their order
// (STARTMODE belongs to the profile functions instead).
void RegisterSceneVocabulary(zuLuaState& L);
