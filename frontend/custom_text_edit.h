#pragma once
// TCustomTextEdit: a text entry that may clear its layout text at the first
// click or keystroke, plays a typing sound per character and keeps a named
// window enabled exactly while it holds text.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/render/asset_map.h"
#include "platform/window/text_edit.h"

class TCustomTextEdit : public engine::TTextEdit {
 public:
  TCustomTextEdit();
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  // The sounds every one loads when it is made.
  static const std::vector<std::string>& TypingSounds();
  const char* GetClassName() const override { return "TCustomTextEdit"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || TTextEdit::IsKindOf(id); }

  void Init(engine::TWindowStyle& style) override;
  bool OnMouseUp(engine::TPoint p) override;
  bool OnEdit(int kind, int ch) override;

  bool IsInitialTextCleared() const { return mCleared != 0; }

 private:
  void ClearInitialText();
  void UpdateEnableWindow(int delta);

  engine::TAssetMap mSounds;
  std::mt19937 mRandom{std::random_device{}()};
  uint8_t mCleared = 1;
  std::string mEnableWindow;
};
