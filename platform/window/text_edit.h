#pragma once
// TTextEdit: a one-line text entry (a text window that takes typed characters).
// Layout keys besides the text window's: password (shown as stars), utf8
// (characters beyond ASCII accepted), ignore (characters refused), length (at
// most this many characters; 0 = any). Kind 7 goes up the parents after every
// change. What players type is shown as typed, never as markup.
#include <memory>
#include <string>

#include "platform/window/text.h"

namespace engine {

class TTextEdit : public TText {
 public:
  enum EditKind { kEditChar = 0, kEditKey = 1 };

  static std::unique_ptr<TWindow> Create();
  static TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "TTextEdit"; }
  bool IsKindOf(TClassId id) const override { return id == ClassId() || TText::IsKindOf(id); }

  void Init(TWindowStyle& style) override;
  void Draw() override;
  bool WantsFocus() const override { return true; }
  bool OnMouseDown(TPoint p) override;
  bool OnChar(int ch) override;
  bool OnKeyDown(int key) override;
  void SetText(const std::string& text) override;
  // Whether an edit may happen: kind 0 a typed character, kind 1 a key (8 = backspace).
  virtual bool OnEdit(int kind, int ch);

  // The text as typed (GetText answers what is shown, stars for a password).
  const std::string& GetEditText() const { return mValue; }
  size_t GetCharCount() const;
  bool IsPassword() const { return mPassword; }

 private:
  void Show();
  std::string mValue;
  bool mPassword = false;
  bool mUtf8 = false;
  std::u32string mIgnore;
  int mMaxLength = 0;
};

}  // namespace engine
