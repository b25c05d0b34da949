#pragma once
// tAwardsWindow: shows one award per page (its title and, when earned, its
// body, else its teaser) in the texts "item_title" and "item_body" beside it.
// Scripts turn pages with the global SendAwardMessage("go_left" / "go_right").
// A zuWindow, so the pointer over it makes it the hover window.
#include <memory>
#include <string>

#include "framework/zu_window.h"

class tAwardsWindow : public zuWindow {
 public:
  static constexpr int kPageCount = 12;

  tAwardsWindow();
  ~tAwardsWindow() override;
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "tAwardsWindow"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || zuWindow::IsKindOf(id); }

  void Init(engine::TWindowStyle& style) override;
  void PostChildrenInit(engine::TWindowStyle& style) override;
  bool OnKeyDown(int key) override;
  bool OnTaskAnimate() override { return true; }

  void ShowPage(int index);
  void FillPage(const std::string& awardName);
  void SendAwardMessage(const std::string& text);

  int GetPageIndex() const { return mPageIndex; }
  const std::string& GetAwardName() const { return mAwardName; }

 private:
  std::string mAwardName;
  int mPageIndex = 0;
  int mPageCount = kPageCount;
};
