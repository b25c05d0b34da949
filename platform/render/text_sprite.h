#pragma once
// TTextSprite: a sprite that draws a text layout. The layout's box is placed
// with its origin (by default its centre) at the sprite's position.
#include <memory>
#include <string>

#include "platform/render/sprite.h"
#include "platform/render/text_layout.h"

namespace engine {

class TTextSprite : public TSprite {
 public:
  // Alignment is set only when non-zero and the font only when non-empty (the defaults stay).
  static std::shared_ptr<TTextSprite> Create(int width, int height, int flags, const std::string& font, int size,
                                             const TFloatColor& color, int layer = 0);
  TTextSprite(int width, int height, int flags, const std::string& font, int size, const TFloatColor& color,
              int layer);

  void SetText(const std::string& text) { mLayout.SetText(text); }
  const std::string& GetText() const { return mLayout.GetText(); }
  void SetColor(const TFloatColor& c) { mLayout.SetColor(c); }
  void SetAlignment(int flags) { mLayout.SetAlignment(flags); }
  void SetFont(const std::string& font) { mLayout.SetFont(font); }
  void SetFontSize(int size) { mLayout.SetFontSize(size); }
  void SetLinePadding(int px) { mLayout.SetLinePadding(px); }
  void SetSize(int w, int h) { mLayout.SetSize(w, h); }
  int GetWidth() const { return mLayout.GetWidth(); }
  int GetHeight() const { return mLayout.GetHeight(); }
  TTextLayout& GetLayout() { return mLayout; }

  // The box point drawn at the position (the box centre unless set).
  TVec2 GetOrigin() const;
  void SetOrigin(TVec2 o) { mOrigin = o; mOriginSet = true; }
  // The screen rectangle the text covers when drawn with these parameters.
  TIntRect GetTextBounds(const TDrawParams& params) const;

  // Pointer position relative to the text (links); our markup has none, so this
  // only records it and answers false.
  bool UpdateHoverLink(TPoint p) { mHover = p; return false; }

 protected:
  void DrawSelf(const TDrawParams& combined) override;

 private:
  TTextLayout mLayout;
  TVec2 mOrigin;
  bool mOriginSet = false;
  TPoint mHover;
};

}  // namespace engine
