#pragma once
// tLogWindow: the chapter log. Once its children exist it fills their texts
// from the game state, the rank list and the content's "get_progress": each
// text is the string-table entry named like the child, with the value (and
// the collection's size, where it has one) as arguments.
#include <memory>

#include "framework/zu_window.h"

class tLogWindow : public zuWindow {
 public:
  static constexpr const char* kCrackersTotal = "90";
  static constexpr const char* kPiecesTotal = "24";

  tLogWindow() = default;
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "tLogWindow"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || zuWindow::IsKindOf(id); }

  void Init(engine::TWindowStyle& style) override;
  void PostChildrenInit(engine::TWindowStyle& style) override;
  bool OnMouseDown(engine::TPoint) override { return false; }

  // The content's get_progress(), truncated; 0 when it gives no number.
  static int RunGetProgress();
};
