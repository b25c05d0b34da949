#pragma once
// tSpeechSpec: how a line of speech looks and where it goes (box, alignment,
// font, colours, outline, bubbles, anchoring). Scripts describe it with a Lua
// table (the "spectable"); actors, scenes and the choice box own one each.
#include <string>

#include "framework/vec2.h"
#include "platform/lua.h"
#include "platform/types.h"

class zuLuaTable;

// One speech-bubble image: the text area inside it and the tip of its tail,
// both in image pixels.
struct tBubbleSlot {
  std::string file;
  engine::TIntRect box;
  zuVec2 mouth;
};

struct tSpeechSpec {
  // BUBBLE bits.
  static constexpr int kBubbleShow = 1;
  static constexpr int kBubbleAutoFlip = 2;
  static constexpr int kBubbleForceFlip = 4;
  static constexpr int kBubbleForceVFlip = 8;
  static constexpr int kBubbleAutoVFlip = 16;
  static constexpr int kClampScreen = 1;
  static constexpr int kSlotCount = 2;

  tSpeechSpec();

  // The keys present in the table (not nil) replace their fields; the rest stay.
  void ReadTable(zuLuaTable& table);
  // "<outline ...\>" of the given colour (the record's own when null); empty without an outline.
  std::string GetOutlineTag(const engine::TFloatColor* color = nullptr) const;
  // The first slot (small to large) whose text area holds the laid-out text; slot 0 when none does.
  int ChooseBubble(const std::string& text) const;
  // Rewrites the alignment bits from anchor and halign.
  void ApplyAnchorToFlags();

  engine::TIntRect box;
  int flags = 0;
  std::string font;
  int lineheight = 0;
  int linepadding = 0;
  engine::TFloatColor color{0, 0, 0, 0};
  bool fixed = false;
  bool subtitle = false;
  int bubble = 0;
  tBubbleSlot bubbles[kSlotCount];
  zuVec2 mouth_in_actor{0, -120};
  engine::TFloatColor outline_color{0, 0, 0, 0};
  int outline_size = 0;
  int clamp = 0;
  int anchor = 1;
  int halign = 1;
  float angle = 0;
};

// The style the value at idx describes: the record defaults, with the keys of
// the table applied when it is one.
tSpeechSpec ReadSpeechSpecArg(lua_State* L, int idx);
// The keys of the table at idx applied over spec; anything else changes nothing.
// `what` names the table in error messages.
void ModifySpeechSpecArg(lua_State* L, int idx, tSpeechSpec& spec, const char* what);

// Starting styles of their owners.
tSpeechSpec ActorSpeechSpec();
tSpeechSpec SceneSpeechSpec();
tSpeechSpec ChoiceSpeechSpec();
