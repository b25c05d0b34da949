/*
 * Keeps the tooltip look in the game session, where the setters write it, and scales script
 * colours.
 */
#include "runtime/scene/script_globals.h"
#include "runtime/session.h"

tToolTipStyle& GetToolTipStyle() { return GameSession().toolTip; }

void SetToolTipFillColor(const engine::TFloatColor& c) { GetToolTipStyle().fill = c; }
void SetToolTipEdgeColor(const engine::TFloatColor& c) { GetToolTipStyle().edge = c; }

void SetToolTipMargins(int x, int y) {
  GetToolTipStyle().marginX = x;
  GetToolTipStyle().marginY = y;
}

engine::TFloatColor Color8888(float r, float g, float b, float a) {
  // Nothing is clamped: 51 gives 0.2 and 510 gives 2.
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}
