/*
 * Offers a conversation's answers in the game screen's "CHOICEBOX" window and turns a click into
 * state the scripts can read. CreateChoiceText pairs entry i with the child window "button" plus
 * i, so the index a click brings to OnChoice leads straight back to its entry. OnChoice then
 * stores the id, closes the box and signals the active scene's actor. No window pointer is kept:
 * the box is looked up on every call, and without one the handler simply stays empty.
 */
#include "runtime/speech/choice_handler.h"

#include <cstdio>

#include "framework/metrics.h"
#include "framework/window_helpers.h"
#include "platform/window/slider.h"
#include "platform/window/text.h"
#include "platform/window/window.h"
#include "runtime/game/game_screen.h"
#include "runtime/state/gamestate.h"
#include "runtime/game/pause.h"
#include "runtime/scene/scene.h"
#include "runtime/speech/choice_box.h"

namespace {

engine::TWindow* FindIn(engine::TWindow* parent, const std::string& name) {
  return parent ? parent->FindChildWindow(name) : nullptr;
}

engine::TWindow* FindButton(engine::TWindow* box, size_t i) {
  char name[32];
  std::snprintf(name, sizeof name, "button%zu", i);
  return FindIn(box, name);
}

// The choice box of the game screen, when the game screen has one of the right kind.
engine::TWindow* FindChoiceBox() {
  TGame* game = GetGameScreen();
  engine::TWindow* box = game ? game->FindChildWindow("CHOICEBOX") : nullptr;
  return AsChoiceBox(box) ? box : nullptr;
}

// Gives every direct child that is a text window the answer's text.
class tspider : public engine::TWindowSpider {
 public:
  explicit tspider(const std::string& text) : mText(text) {}
  bool Visit(engine::TWindow* child) override {
    if (auto* text = engine::WindowCast<engine::TText>(child)) text->SetText(mText);
    return true;
  }

 private:
  // Only borrowed: the string has to outlive the walk, as the local entry in CreateChoiceText
  // does.
  const std::string& mText;
};

}  // namespace

tChoiceHandler::tChoiceHandler() : style(ChoiceSpeechSpec()) {}

tChoiceHandler::~tChoiceHandler() { Close(); }

void tChoiceHandler::Close() {
  mEntries.clear();
  mLineSpeaker = nullptr;
  if (tChoiceBox* box = AsChoiceBox(FindChoiceBox())) box->SlideOut();
}

void tChoiceHandler::ShowLine(const std::string& line, const void* speaker) {
  CreateChoiceText({line});
  // Set after CreateChoiceText, whose Close() clears the speaker. A line without "|" or a missing
  // box leaves no entry, and so no speaker.
  if (!mEntries.empty()) mLineSpeaker = speaker;
}

void tChoiceHandler::CreateChoiceText(const std::vector<std::string>& list) {
  Close();
  if (!GetGameScreen()) return;
  engine::TWindow* box = FindChoiceBox();
  if (!box) return;
  WindowShow(box);
  AsChoiceBox(box)->SlideIn();

  size_t count = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    engine::TWindow* button = FindButton(box, i);
    if (!button) break;
    WindowShow(button);
    const size_t bar = list[i].find('|');
    // An answer without its id stops the set-up here; the list area stays as it was.
    if (bar == std::string::npos) return;
    // Only the first bar splits: "yes|Yes|sir" gives the id "yes" and the text "Yes|sir".
    tChoiceEntry entry{list[i].substr(0, bar), list[i].substr(bar + 1)};
    if (style.outline_size != 0) entry.text = style.GetOutlineTag() + entry.text;
    tspider spider(entry.text);
    button->WalkChildren(spider);
    ++count;
    mEntries.push_back(std::move(entry));
  }
  // Hides buttons left from a longer list. The search ends at the first missing number, so the box
  // must number its buttons without gaps.
  for (size_t i = count;; ++i) {
    engine::TWindow* button = FindButton(box, i);
    if (!button) break;
    WindowHide(button);
  }

  engine::TWindow* outer = FindIn(box, "SCROLLOUTER");
  engine::TWindow* inner = FindIn(box, "SCROLLINNER");
  const float rowHeight = outer ? static_cast<float>(outer->GetHeight() / kVisibleRows) : 0.0f;
  auto* slider = engine::WindowCast<engine::TSlider>(FindIn(outer, "slider"));
  const float rows = static_cast<float>(count);
  if (inner) {
    inner->SetSize(inner->GetWidth(), static_cast<int>(rows * rowHeight));
    // A short list is centred: with rows 40 high, 3 answers take 120 of 200, so the list starts at
    // (200 - 120) / 2 = 40.
    if (count >= static_cast<size_t>(kVisibleRows))
      inner->MoveTo(0, 0);
    else
      inner->MoveTo(0, static_cast<int>((kVisibleRows * rowHeight - rows * rowHeight) / 2));
  }
  if (slider) {
    slider->SetValue(0, false);
    WindowSetShown(slider, count > static_cast<size_t>(kVisibleRows));
  }
}

void tChoiceHandler::OnChoice(int index) {
  // The cast turns a negative index into a huge one, so one comparison rejects both ends.
  if (static_cast<size_t>(static_cast<unsigned>(index)) < mEntries.size()) {
    const tChoiceEntry entry = mEntries[static_cast<size_t>(index)];
    MET_Count("ChoicesMade");
    tMetrics::ReportEvent("ClickedChoice", entry.id, "");
    GetGamestate().SetString("conv", entry.id);
  }
  // Closing comes before the signal, because a later Close() would wipe answers offered in
  // response to it. A bad index stores no id but still gets here.
  Close();
  if (tScene* active = GetActiveScene()) active->SignalConversationActor();
}

void ChoiceClicked(int index) {
  if (tScene* active = GetActiveScene()) active->choices.OnChoice(index);
}

tChoiceBox* AsChoiceBox(engine::TWindow* w) { return dynamic_cast<tChoiceBox*>(w); }
