#pragma once
// THiscore: the high-score screen. It shows the current mode's local list, or
// one category of the online list ten rows at a time, and the outcome of a
// submission. The profile's high-score client does the storing and the network
// work; this window starts its requests and polls them every 20 ms.
// Script globals while it exists: GetState, EligibleScoreAvailable,
// ScoreAvailable, UpdateText, SubmissionDone(qualified).
#include <memory>
#include <string>

#include "platform/window/window.h"

namespace engine {
class TImage;
class TPfHiscores;
class TText;
}  // namespace engine

class THiscore : public engine::TWindow {
 public:
  static constexpr int kRows = 10;
  enum State { kLocal = 0, kWaitCategories = 1, kWaitScores = 2, kFetched = 4, kFailed = 5 };
  enum Result { kNoResult = 0, kQualified = 1, kNotQualified = 2 };

  THiscore();
  ~THiscore() override;
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "THiscore"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

  void PostChildrenInit(engine::TWindowStyle& style) override;
  bool OnMessage(const engine::TMessage& message) override;
  bool OnTaskAnimate() override;

  void UpdateText();
  void UpdateButtons();
  void HideAll();
  void FillTable();
  void SubmissionDone(bool qualified);

  int GetState() const { return mState; }
  int GetResult() const { return mResult; }
  int GetCategory() const { return mCategory; }
  int GetScroll() const { return mScroll; }
  const std::string& GetErrorText() const { return mErrorText; }

 private:
  // The profile's client (looked up each time: the profile may be rebuilt).
  static engine::TPfHiscores* Scores();
  engine::TWindow* Child(const char* name) const;
  void Show(const char* name);
  void Hide(const char* name);
  void ChangeMode(int step);
  void ChangeCategory(int step);
  static void FitName(engine::TText& cell);

  int mState = kLocal;
  int mResult = kNoResult;
  std::string mErrorText;
  int mCategory = 0;
  int mScroll = 0;
  engine::TText* mNameCells[kRows] = {};
  engine::TText* mScoreCells[kRows] = {};
  engine::TText* mRankCells[kRows] = {};
  engine::TImage* mRowImages[kRows] = {};
  engine::TText* mModeText = nullptr;
};

// Shows text from players or the score service as it is (never as markup).
void SetPlainText(engine::TText& text, const std::string& value);
