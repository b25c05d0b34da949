#pragma once
// TTextLayout: text laid out in a box with one font, size and colour, wrapped at
// word boundaries, drawn with SDL_ttf. Content strings may carry markup:
//   <font color='rrggbbaa'>...</font>           colour of the enclosed text
//   <outline color="rrggbb" size=N\>            outline for the text that follows
// Text from players or servers must be laid out with kTextPlain (shown as typed).
// Fonts: "fonts/NAME.mvec" maps through the setting "font.NAME" (a system path or
// a content file), else "fonts/NAME.ttf" in the content, else DejaVu Sans.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

namespace engine {

class TTexture;
struct TTextKey;

enum TextFlags : int {
  kTextAlignLeft = 0,
  kTextAlignCenter = 1,
  kTextAlignRight = 2,
  kTextVAlignTop = 0,
  kTextVAlignCenter = 4,
  kTextVAlignBottom = 8,
  kTextPlain = 0x100,  // no markup: tags are shown as text
};

class TTextLayout {
 public:
  TTextLayout(const std::string& text, int width, int height, int flags, const std::string& font, int size,
              const TFloatColor& color);
  ~TTextLayout();
  TTextLayout(const TTextLayout&) = delete;
  TTextLayout& operator=(const TTextLayout&) = delete;

  void SetText(const std::string& text);
  const std::string& GetText() const { return mText; }
  void SetSize(int width, int height);
  int GetWidth() const { return mWidth; }
  int GetHeight() const { return mHeight; }
  void SetFlags(int flags);
  void SetAlignment(int flags) { SetFlags((mFlags & kTextPlain) | (flags & ~kTextPlain)); }
  int GetFlags() const { return mFlags; }
  void SetFont(const std::string& font);
  const std::string& GetFont() const { return mFont; }
  void SetFontSize(int size);
  int GetFontSize() const { return mSize; }
  void SetColor(const TFloatColor& c);
  const TFloatColor& GetColor() const { return mColor; }
  void SetLinePadding(int px);
  int GetLinePadding() const { return mLinePadding; }

  // Degrees, about (cx, cy) in box coordinates.
  void SetRotation(float degrees, int cx, int cy);
  float GetRotation() const { return mRotation; }
  // Scrolls the text up by this many lines (fractions allowed).
  void SetScrollLine(float lines) { mScroll = lines; }
  float GetScrollLine() const { return mScroll; }

  int GetLineCount() const;
  int GetLineHeight() const;
  // The rectangle the laid-out text covers, relative to the box's top-left, at a scale.
  TIntRect GetBounds(float scale = 1.0f) const;
  TIntRect GetTextExtent() const { return GetBounds(1.0f); }

  // Draws with the box's top-left at (x, y) in the current viewport; clipped to
  // clip when it is not empty.
  void Draw(float x, float y, float scale = 1.0f, float alpha = 1.0f, const TIntRect& clip = {});
  // Draws with the box point origin at the local zero of the parameters' transform
  // (tint and alpha applied); the text sprite's drawing.
  void DrawTransformed(const struct TDrawParams& params, TVec2 origin) const;

 private:
  struct Line;
  TTextKey Key() const;
  void Layout() const;    // wraps and renders the lines
  void Position() const;  // places them in the box
  void Invalidate() { mDirty = true; }

  std::string mText;
  int mWidth, mHeight, mFlags;
  std::string mFont;
  int mSize;
  TFloatColor mColor;
  int mLinePadding = 0;
  float mRotation = 0;
  int mRotCx = 0, mRotCy = 0;
  float mScroll = 0;

  mutable bool mDirty = true;
  mutable bool mPosDirty = true;
  mutable std::vector<std::unique_ptr<Line>> mLines;
  mutable int mLineSkip = 0;    // font line skip
  mutable int mFontHeight = 0;
  mutable TIntRect mBounds;
};

// Draws a layout with its box at rect's top-left, clipped to rect. The extra
// line padding is added to the layout's own; target, when given, is drawn into.
void DrawTextInRect(TTextLayout& layout, const TIntRect& rect, float scale = 1.0f, int linePadding = 0,
                    float alpha = 1.0f, const std::shared_ptr<TTexture>& target = {});

}  // namespace engine
