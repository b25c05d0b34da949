#pragma once
// The global functions every Lua state of the game receives that are no other
// domain's, and the tooltip look they store.
#include "platform/types.h"

class zuLuaState;

struct tToolTipStyle {
  engine::TFloatColor fill{0.7f, 0.7f, 0.7f, 1.0f};
  engine::TFloatColor edge{0, 0, 0, 1};
  int marginX = 4;
  int marginY = 4;
};
tToolTipStyle& GetToolTipStyle();

void SetToolTipFillColor(const engine::TFloatColor& c);
void SetToolTipEdgeColor(const engine::TFloatColor& c);
void SetToolTipMargins(int x, int y);
// Components of 0..255 as a colour of 0..1.
engine::TFloatColor Color8888(float r, float g, float b, float a);

// "GlobalLuaError" through "MET_Count", in their fixed order.
void RegisterScriptGlobalsBindings(zuLuaState& L);
