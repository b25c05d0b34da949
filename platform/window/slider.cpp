/*
 * Maps a value from 0 to 1 to a thumb position and back, and reports changes as messages to the
 * parents. A press on the thumb starts a drag; a press beside it asks for a page first and drags
 * only if nobody takes that. While mDragging is set, moves turn the pointer into a value through
 * mGrab, the offset kept from the press, until the mouse is released.
 */
#include "platform/window/slider.h"

#include <algorithm>

#include "platform/window/draw.h"
#include "platform/window/window_style.h"

namespace engine {

namespace {
// A flung wheel reports many notches at once; more pages than this end at an end anyway.
constexpr int kMaxWheelPages = 16;
}  // namespace

std::unique_ptr<TWindow> TSlider::Create() { return std::make_unique<TSlider>(); }

void TSlider::Init(TWindowStyle& style) {
  TWindow::Init(style);
  // At least one pixel, whatever the layout says.
  mThumb = std::max(1, style.GetInt("thumbsize", mThumb));
  mHorizontal = style.Has("horizontal") ? style.GetBool("horizontal") : GetWidth() > GetHeight();
  // A slider made with no thickness (by a scrolled window) takes the thumb's.
  if (mHorizontal && GetHeight() == 0) SetSize(GetWidth(), mThumb);
  // This needs the direction to be settled first, as that decides which side is the thickness.
  if (!mHorizontal && GetWidth() == 0) SetSize(mThumb, GetHeight());
  mThumbImage = GetWindowImage(style.GetString("thumb", ""));
  mTrackImage = GetWindowImage(style.GetString("track", ""));
  mThumbColor = style.GetColor("thumbcolor", mThumbColor);
  mTrackColor = style.GetColor("trackcolor", mTrackColor);
  mValue = std::clamp(static_cast<float>(style.GetNumber("value", 0)), 0.0f, 1.0f);
}

void TSlider::SetValue(float v, bool notify) {
  mValue = std::clamp(v, 0.0f, 1.0f);
  if (notify) BubbleMessage(TMessage(kMsgSliderChanged, GetName(), GetId(), 0));
}

// The thumb's start covers only the travel, the length less the thumb, so that its far edge stops
// at the track's end. With width 116 and thumb 16 the travel is 100, and value 0.25 gives 25.5,
// cut to 25: the thumb spans 25 to 41.
TIntRect TSlider::GetThumbRect() const {
  if (mHorizontal) {
    int travel = std::max(0, GetWidth() - mThumb);
    int x = static_cast<int>(mValue * static_cast<float>(travel) + 0.5f);
    return {x, 0, x + std::min(mThumb, GetWidth()), GetHeight()};
  }
  int travel = std::max(0, GetHeight() - mThumb);
  int y = static_cast<int>(mValue * static_cast<float>(travel) + 0.5f);
  return {0, y, GetWidth(), y + std::min(mThumb, GetHeight())};
}

float TSlider::ValueAt(TPoint p) const {
  int len = mHorizontal ? GetWidth() : GetHeight();
  int travel = len - mThumb;
  // A thumb as long as the track has nowhere to go; this also keeps the division below from a zero
  // travel.
  if (travel <= 0) return 0;
  // With travel 100, a thumb at 25 pressed at 30 has grab 5; moving to 60 gives 55 / 100 = 0.55.
  float pos = static_cast<float>((mHorizontal ? p.x : p.y) - mGrab);
  return std::clamp(pos / static_cast<float>(travel), 0.0f, 1.0f);
}

bool TSlider::SendPage(int kind) { return BubbleMessage(TMessage(kind, GetName(), GetId(), 0)); }

void TSlider::Draw() {
  TWindow::Draw();
  TIntRect r = GetScreenRect();
  if (mTrackImage)
    WindowDrawTexture(*mTrackImage, r);
  else
    WindowFillRect(r, mTrackColor);
  TIntRect t = GetThumbRect();
  TIntRect s{r.left + t.left, r.top + t.top, r.left + t.right, r.top + t.bottom};
  if (mThumbImage)
    WindowDrawTexture(*mThumbImage, s);
  else
    WindowFillRect(s, mThumbColor);
}

bool TSlider::OnMouseDown(TPoint p) {
  if (p.x < 0 || p.y < 0 || p.x >= GetWidth() || p.y >= GetHeight()) return false;
  const TIntRect t = GetThumbRect();
  const int at = mHorizontal ? p.x : p.y;
  const int start = mHorizontal ? t.left : t.top, end = mHorizontal ? t.right : t.bottom;
  if (at >= start && at < end) {
    // Held where it was pressed: the thumb does not jump under the pointer.
    mGrab = at - start;
    mDragging = true;
    return true;
  }
  if (SendPage(at < start ? kMsgPageUp : kMsgPageDown)) return true;
  // Nothing pages by this slider (a volume, say): the thumb comes to the press.
  mGrab = mThumb / 2;
  // The grab is the thumb's middle, so the thumb centres on the press where the ends allow it.
  mDragging = true;
  SetValue(ValueAt(p), true);
  return true;
}

bool TSlider::OnMouseMove(TPoint p) {
  if (!mDragging) return false;
  SetValue(ValueAt(p), true);
  return true;
}

bool TSlider::OnMouseWheel(int steps, TPoint) {
  bool handled = false;
  // The cap is tested before the sign is turned, so even the lowest int is not negated. 40 gives
  // 16 pages, -3 gives 3, and 0 sends nothing and answers false.
  const int pages = steps > 0 ? std::min(steps, kMaxWheelPages) : steps < -kMaxWheelPages ? kMaxWheelPages : -steps;
  for (int i = 0; i < pages; ++i)
    handled = SendPage(steps > 0 ? kMsgPageUp : kMsgPageDown) || handled;
  return handled;
}

bool TSlider::OnMouseUp(TPoint) {
  if (!mDragging) return false;
  // Cleared before the message goes out, so no member is touched after the handlers have run.
  mDragging = false;
  BubbleMessage(TMessage(kMsgSliderReleased, GetName(), GetId(), 0));
  return true;
}

}  // namespace engine
