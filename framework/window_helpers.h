#pragma once
// The window under the pointer (so the scene and the HUD can tell a HUD window
// from the scene), and small helpers for showing windows and converting points.
#include "framework/vec2.h"
#include "platform/types.h"

namespace engine {
class TWindow;
}

// Stores the window when it differs; answers the previous hover window.
engine::TWindow* SetHoverWindow(engine::TWindow* w);
// Clears the hover window only when it is w; answers the previous one.
engine::TWindow* ClearHoverWindow(engine::TWindow* w);
engine::TWindow* GetHoverWindow();

// The top modal window's mouse-over list: a listed window hears a mouse-leave
// when another modal is pushed above. Nothing while no modal is open.
void AddToTopModalMouseOver(engine::TWindow* w);
void RemoveFromTopModalMouseOver(engine::TWindow* w);

// Enabled and visible together (flags 768); a null window is ignored.
void WindowShow(engine::TWindow* w);
void WindowHide(engine::TWindow* w);
void WindowSetShown(engine::TWindow* w, bool shown);

// Truncated toward zero, held inside int's range (NaN reads 0).
engine::TPoint PointFromVec2(const zuVec2& v);
zuVec2 Vec2FromPoint(const engine::TPoint& p);
