/*
 * Scrolls one child window by a slider that is created during initialisation. The slider is the
 * single source of the position: script calls and page messages only set its value, and the
 * handler for its change message then moves the content. Both children are looked up by id at each
 * use, so either may vanish.
 */
#include "frontend/scrolled_window.h"

#include <algorithm>

#include "platform/window/slider.h"
#include "platform/window/text.h"
#include "platform/window/window_style.h"

namespace {
// Stops at the first direct child that is not a slider.
class FindNonSlider : public engine::TWindowSpider {
 public:
  // True carries the walk on to the next child; false ends it with found set.
  bool Visit(engine::TWindow* child) override {
    if (engine::WindowCast<engine::TSlider>(child)) return true;
    found = child;
    return false;
  }
  engine::TWindow* found = nullptr;
};
}  // namespace

std::unique_ptr<engine::TWindow> TScrolledWindow::Create() { return std::make_unique<TScrolledWindow>(); }

engine::TSlider* TScrolledWindow::GetSlider() const { return engine::WindowCast<engine::TSlider>(FromId(mSlider)); }

void TScrolledWindow::PostChildrenInit(engine::TWindowStyle& style) {
  FindNonSlider finder;
  WalkChildren(finder);
  mContent = finder.found ? finder.found->GetId() : 0;

  const bool horizontal = style.GetBool("hslider", false);
  auto made = std::make_unique<engine::TSlider>();
  if (horizontal)
    made->SetSize(GetWidth(), 0);
  else
    made->SetSize(0, GetHeight());
  // AddChild takes over ownership, so only the raw pointer is used from here on.
  engine::TWindow* slider = AddChild(std::move(made));
  slider->AddFlags(engine::TWindow::kFlagNeedsInit);
  slider->Init(style);
  // The slider was created with a thickness of 0, so it is placed against the edge only after
  // Init, when its real size can be read back.
  if (horizontal)
    slider->MoveTo(0, GetHeight() - slider->GetHeight());
  else
    slider->MoveTo(GetWidth() - slider->GetWidth(), 0);
  slider->SetName("slider");
  mSlider = slider->GetId();
  mSnap = style.GetInt("snap", 4);
  TWindow::PostChildrenInit(style);
}

void TScrolledWindow::SetScrollPosition(float value) {
  if (engine::TSlider* s = GetSlider()) s->SetValue(value, true);
}

// Value 0 shows the top and 1 the bottom. Content 500 high in a window 200 high has 300 to travel,
// so 0.5 moves it to y = -150. Content that fits stays at the top.
void TScrolledWindow::PlaceContent(float value) {
  engine::TWindow* content = GetContent();
  if (!content) return;
  if (content->GetHeight() > GetHeight())
    content->MoveTo(0, static_cast<int>(-static_cast<float>(content->GetHeight() - GetHeight()) * value));
  else
    content->MoveTo(0, 0);
}

bool TScrolledWindow::OnMessage(const engine::TMessage& message) {
  engine::TWindow* content = GetContent();
  engine::TSlider* slider = GetSlider();
  if (!content || !slider) return false;
  if (message.kind == engine::kMsgSliderChanged) {
    float value = slider->GetValue();
    // The snap distance in pixels becomes a share of the slider: 4 on a height of 200 is 0.02, so
    // 0.99 becomes 1 and 0.01 becomes 0.
    const float snap = static_cast<float>(mSnap) / static_cast<float>(slider->GetHeight());
    if (value > 1.0f - snap) {
      value = 1.0f;
      slider->SetValue(value, false);
    } else if (value < snap) {
      value = 0.0f;
      slider->SetValue(value, false);
    }
    content->SetScrollPosition(value);
    PlaceContent(value);
    return true;
  }
  if (message.kind == engine::kMsgPageUp || message.kind == engine::kMsgPageDown) {
    auto* text = engine::WindowCast<engine::TText>(content);
    if (!text) return content->OnMessage(message);
    const int lines = text->GetLineCount();
    const float lineHeight = lines > 0 ? static_cast<float>(text->GetTextExtent().bottom) / lines : 0.0f;
    // An empty text has no pages: the slider stays where it is.
    if (lines <= 0 || lineHeight <= 0) return true;
    // A page is the share of all lines that fits in the content's height: 200 high with 20-high
    // lines shows 10, and of 40 lines that is 0.25.
    const float page = (static_cast<float>(content->GetHeight()) / lineHeight) / static_cast<float>(lines);
    float value = slider->GetValue() + (message.kind == engine::kMsgPageUp ? -page : page);
    slider->SetValue(std::clamp(value, 0.0f, 1.0f), true);
    return true;
  }
  return false;
}
