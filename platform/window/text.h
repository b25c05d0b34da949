#pragma once
// TText: a text window. Its label is a string-table label, or literal text after
// "#"; it is laid out in the window's box (the window never grows or shrinks to
// fit it). Layout keys: label (or text), font = { name, size, colour } or font,
// size, color, align (horizontal 0/1/2 + vertical 0/4/8), plain (no markup).
#include <memory>
#include <string>

#include "platform/window/window.h"

namespace engine {

class TTextLayout;

// The text part shared by text windows and buttons.
class TWindowText {
 public:
  TWindowText();
  ~TWindowText();
  // Reads the font, size, colour, alignment and plain keys.
  void ReadStyle(const class TWindowStyle& style);
  // "#text" is literal; anything else is a string-table label.
  static std::string ResolveLabel(const std::string& label);

  void SetText(const std::string& text);
  const std::string& GetText() const { return mText; }
  void SetBox(int w, int h);
  TTextLayout* GetLayout();
  // After the public fields changed: the next draw lays out anew.
  void Restyle();
  void Draw(const TIntRect& screenRect, float alpha = 1.0f);

  std::string font = "fonts/arial.mvec";
  int size = 16;
  TFloatColor color{1, 1, 1, 1};
  int align = 0;
  bool plain = false;

 private:
  void Apply();
  std::string mText;
  int mW = 0, mH = 0;
  std::unique_ptr<TTextLayout> mLayout;
};

class TText : public TWindow {
 public:
  TText();
  ~TText() override;
  static std::unique_ptr<TWindow> Create();
  static TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "TText"; }
  bool IsKindOf(TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

  void Init(TWindowStyle& style) override;
  void Draw() override;
  void SetScrollPosition(float v) override;
  // Sets the shown text and lays it out again.
  virtual void SetText(const std::string& text);
  const std::string& GetText() const { return mText.GetText(); }
  // Looks the label up (or takes the text after "#") and sets it.
  void SetLabel(const std::string& label) { SetText(TWindowText::ResolveLabel(label)); }

  TIntRect GetTextExtent();
  int GetLineCount();
  TTextLayout* GetTextSprite();
  TWindowText& GetTextPart() { return mText; }

 private:
  TWindowText mText;
};

}  // namespace engine
