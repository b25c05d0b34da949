#pragma once
// The global functions every Lua state of the game receives, and the tooltip
// look they store.
#include "platform/types.h"

class zuLuaState;

struct tToolTipStyle {
  engine::TFloatColor fill{0.7f, 0.7f, 0.7f, 1.0f};
  engine::TFloatColor edge{0, 0, 0, 1};
  int marginX = 4;
  int marginY = 4;
};
tToolTipStyle& GetToolTipStyle();

// "GlobalLuaError" through "MET_Count", in their fixed order.
void RegisterSceneGlobals(zuLuaState& L);
