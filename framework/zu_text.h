#pragma once
// zuText: a text window that places itself inside its parent by "box_flags"
// and, when "clipped", draws against the whole screen's clip. zuTextX: a text
// window the mouse passes through.
#include <memory>

#include "platform/window/text.h"

class zuText : public engine::TText {
 public:
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "zuText"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || TText::IsKindOf(id); }

  void Init(engine::TWindowStyle& style) override;
  void Draw() override;
  bool OnMouseDown(engine::TPoint) override { return false; }

  bool IsClipped() const { return mClipped; }

  // Where a w x h window sits in a pw x ph parent for the flags (bits 0-1
  // horizontal, bits 2-3 vertical).
  static engine::TPoint PlaceInParent(int boxFlags, int pw, int ph, int w, int h);

 private:
  bool mClipped = false;
};

class zuTextX : public engine::TText {
 public:
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "zuTextX"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || TText::IsKindOf(id); }

  void Draw() override { TText::Draw(); }
  void SetScrollPosition(float) override {}
  bool OnMouseDown(engine::TPoint) override { return false; }
  bool OnMouseMove(engine::TPoint) override { return false; }
};
