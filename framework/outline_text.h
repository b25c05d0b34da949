#pragma once
// OutlineText: the game's "Text". An outlined, rotatable text window: the
// outline comes from "outline_color" and "outline_size" inside "font", the
// rotation from "textangle".
#include <memory>
#include <string>

#include "platform/types.h"
#include "platform/window/text.h"

class OutlineText : public engine::TText {
 public:
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "OutlineText"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || TText::IsKindOf(id); }

  void Init(engine::TWindowStyle& style) override;
  void PostChildrenInit(engine::TWindowStyle& style) override;
  void SetText(const std::string& text) override;

  // The markup put before the text ("" without an outline).
  static std::string OutlineTag(const engine::TFloatColor& color, int size);
  float GetTextAngle() const { return mTextAngle; }

 private:
  void Rotate();

  engine::TFloatColor mOutlineColor{0, 0, 0, 0};
  int mOutlineSize = 0;
  float mTextAngle = 0;
};
