#pragma once
// TCredits: the scrolling credits. A plain-text file becomes three texts laid
// out once (left column, right column, full-width lines), each held twice so
// that the endless upward scroll wraps without a jump.
// File lines: "left|right" fills the two columns, any other line the full
// width; "[" ... "]" marks text in the header colour.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/types.h"
#include "platform/window/window.h"

namespace engine {
class TTextLayout;
}

class TCredits : public engine::TWindow {
 public:
  // Lines longer than this arrive as several lines.
  static constexpr size_t kLineBuffer = 1024;

  TCredits();
  ~TCredits() override;
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "TCredits"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

  void Init(engine::TWindowStyle& style) override;
  void Draw() override;
  bool OnTaskAnimate() override;

  // One credit line: trimmed, header marks turned into colour tags, a line break appended.
  static std::string FormatLine(const std::string& line, const std::string& headerColor);
  // "rrggbbaa" of a colour, each component x 255 truncated.
  static std::string HeaderColorText(const engine::TFloatColor& c);

  // Pixels the text has moved up at engine time now (the first draw starts the clock).
  float ScrollOffset(uint32_t now);

  // The three texts as laid out (one copy each, before doubling).
  const std::string& GetLeftText() const { return mLeftSource; }
  const std::string& GetRightText() const { return mRightSource; }
  const std::string& GetWideText() const { return mWideSource; }
  engine::TTextLayout* GetLeftLayout() const { return mLeft.get(); }
  int GetLoopHeight() const { return mLoopHeight; }
  int GetPeriod() const { return mPeriod; }
  int GetIntroPause() const { return mIntroPause; }
  const std::string& GetHeaderColor() const { return mHeaderColor; }
  uint32_t GetStartTime() const { return mStartTime; }

 private:
  void BuildTexts();
  std::unique_ptr<engine::TTextLayout> Layout(const std::string& text, int boxWidth) const;

  std::unique_ptr<engine::TTextLayout> mLeft;
  std::unique_ptr<engine::TTextLayout> mRight;
  std::unique_ptr<engine::TTextLayout> mWide;
  uint32_t mStartTime = 0;
  int mLoopHeight = 0;
  std::string mFont;
  int mFontSize = 0;
  int mColumnGap = 0;
  int mPeriod = 0;
  int mIntroPause = 0;
  int mColumnWidth = 0;
  engine::TFloatColor mFontColor{0, 0, 0, 0};
  std::string mHeaderColor;
  std::string mFile;
  std::string mLeftSource, mRightSource, mWideSource;
};
