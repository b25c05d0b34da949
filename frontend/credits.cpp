#include "frontend/credits.h"

#include <algorithm>
#include <cstdio>

#include "runtime/game/game_screen.h"
#include "platform/files.h"
#include "platform/lua_values.h"
#include "platform/platform.h"
#include "platform/render/renderer.h"
#include "platform/render/text_layout.h"
#include "platform/window/window_style.h"

namespace {

constexpr int kAnimPeriodMs = 16;
constexpr int kAnimMode = 1;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

TCredits::TCredits() = default;
TCredits::~TCredits() = default;

std::unique_ptr<engine::TWindow> TCredits::Create() { return std::make_unique<TCredits>(); }

std::string TCredits::HeaderColorText(const engine::TFloatColor& c) {
  // Kept to one byte each, so a component outside 0..1 cannot make the tag longer.
  // The float is bounded before it becomes an int: infinity and NaN have no int value.
  auto byte = [](float v) { return v > 0.0f ? static_cast<int>(std::min(v, 1.0f) * 255.0f) : 0; };
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}

std::string TCredits::FormatLine(const std::string& line, const std::string& headerColor) {
  size_t end = line.size();
  while (end > 0 && IsBlank(line[end - 1])) --end;
  size_t begin = 0;
  while (begin < end && IsBlank(line[begin])) ++begin;
  std::string out;
  for (size_t i = begin; i < end; ++i) {
    if (line[i] == '[')
      out += "<font color='" + headerColor + "'>";
    else if (line[i] == ']')
      out += "</font>";
    else
      out.push_back(line[i]);
  }
  out.push_back('\n');
  return out;
}

void TCredits::Init(engine::TWindowStyle& style) {
  TWindow::Init(style);
  mPeriod = style.GetInt("time", 0);
  mIntroPause = style.GetInt("intropause", 0);
  // Within a window's reach, so that the rectangles built from them stay exact.
  constexpr int kMost = engine::kMaxWindowCoordinate;
  mColumnGap = std::clamp(style.GetInt("columngap", 0), -kMost, kMost);
  mColumnWidth = std::clamp(style.GetInt("columnwidth", 0), -kMost, kMost);
  mFont = style.GetString("font", "");
  mFontSize = std::clamp(engine::LuaNumberToInt(style.GetNumber("fontsize", 16)), -kMost, kMost);
  mFontColor = style.GetColor("fontcolor", {1, 1, 1, 1});
  mHeaderColor = HeaderColorText(style.GetColor("headercolor", {1, 1, 1, 1}));
  mFile = style.GetString("file", "");
  BuildTexts();
  mStartTime = 0;
  StartAnimTimer(kAnimPeriodMs, kAnimMode);
}

std::unique_ptr<engine::TTextLayout> TCredits::Layout(const std::string& text, int boxWidth) const {
  // One copy followed by itself. The last line break goes: our layout counts the
  // empty line after a final break, which would make the bounds half a line
  // taller than two copies and the wrap jump.
  std::string doubled = text + text;
  if (!doubled.empty() && doubled.back() == '\n') doubled.pop_back();
  return std::make_unique<engine::TTextLayout>(doubled, boxWidth, GetHeight(), engine::kTextAlignCenter, mFont,
                                               std::max(1, mFontSize), mFontColor);
}

void TCredits::BuildTexts() {
  std::string left = "\n", right = "\n", wide = "\n";
  engine::TFile file;
  if (!mFile.empty() && file.Open(mFile, engine::TFile::kRead)) {
    std::string line;
    while (file.ReadLine(line)) {
      // The line buffer holds kLineBuffer - 1 characters; a longer line comes in pieces.
      const size_t piece = kLineBuffer - 1;
      size_t at = 0;
      do {
        std::string part = line.substr(at, piece);
        at += piece;
        size_t bar = part.find('|');
        if (bar == std::string::npos) {
          left += "\n";
          right += "\n";
          wide += FormatLine(part, mHeaderColor);
        } else {
          left += FormatLine(part.substr(0, bar), mHeaderColor);
          right += FormatLine(part.substr(bar + 1), mHeaderColor);
          wide += "\n";
        }
      } while (at < line.size());
    }
    file.Close();
  }
  // An empty screen after the last credit.
  const int trailing = mFontSize > 0 ? GetHeight() / mFontSize : 0;
  for (int i = 0; i < trailing; ++i) {
    left += "\n";
    right += "\n";
    wide += "\n";
  }
  mLeftSource = left;
  mRightSource = right;
  mWideSource = wide;
  mLeft = Layout(left, mColumnWidth);
  mRight = Layout(right, mColumnWidth);
  mWide = Layout(wide, mColumnGap + 2 * mColumnWidth);
  mLoopHeight = mLeft->GetBounds(1.0f).bottom / 2;
}

bool TCredits::OnTaskAnimate() {
  InvalidateScreen();
  return true;
}

float TCredits::ScrollOffset(uint32_t now) {
  if (mStartTime == 0) mStartTime = now;
  uint32_t e = now - mStartTime;
  const uint32_t pause = mIntroPause > 0 ? static_cast<uint32_t>(mIntroPause) : 0;
  e = e < pause ? 0 : e - pause;
  // A period of 0 (or less) would divide by zero: the text stands still.
  if (mPeriod <= 0 || mLoopHeight <= 0) return 0.0f;
  const uint32_t period = static_cast<uint32_t>(mPeriod);
  e %= period;
  // 64 bits: a long period times a tall text overflows 32.
  const uint64_t product = static_cast<uint64_t>(e) * static_cast<uint64_t>(mLoopHeight);
  return static_cast<float>(product) / static_cast<float>(period);
}

void TCredits::Draw() {
  TWindow::Draw();
  engine::TPlatform* platform = engine::TPlatform::GetInstance();
  const float offset = ScrollOffset(platform ? static_cast<uint32_t>(platform->GetTimer()) : 0);
  engine::TRenderer* r = engine::TRenderer::GetInstance();
  if (!mLeft || !r || !r->Begin2d()) return;
  // Scroll by the layouts' own line height, so one loop height moves exactly one copy.
  int lineHeight = mLeft->GetLineHeight();
  if (lineHeight <= 0) lineHeight = mFontSize;
  const float lines = lineHeight > 0 ? offset / static_cast<float>(lineHeight) : 0.0f;
  const engine::TIntRect screen = GetScreenRect();
  const int half = GetWidth() / 2;
  engine::TIntRect rect{mColumnGap, -mFontSize, half - mColumnGap / 2, GetHeight() + 2 * mFontSize};
  auto draw = [&](engine::TTextLayout& layout, const engine::TIntRect& local) {
    layout.SetScrollLine(lines);
    engine::TIntRect at{screen.left + local.left, screen.top + local.top, screen.left + local.right,
                        screen.top + local.bottom};
    engine::DrawTextInRect(layout, at, 1.0f, 0, 1.0f, nullptr);
  };
  draw(*mLeft, rect);
  rect.left = half + mColumnGap / 2;
  rect.right = GetWidth() - mColumnGap;
  draw(*mRight, rect);
  rect.left = mColumnGap;
  rect.right = GetWidth() - mColumnGap;
  draw(*mWide, rect);
  r->End2d();
}
