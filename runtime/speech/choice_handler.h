#pragma once
// tChoiceHandler: the answers a conversation offers the player. It fills the
// sliding "CHOICEBOX" window of the game screen with one button per answer,
// and when one is clicked stores its id as the game-state string "conv",
// slides the box out and signals the conversation actor. Each scene has one.
#include <string>
#include <vector>

#include "platform/types.h"
#include "runtime/speech/speech_style.h"

struct tChoiceEntry {
  std::string id;    // before the first "|"
  std::string text;  // after it, as shown
};

class tChoiceHandler {
 public:
  // Rows the visible list area of the box holds.
  static constexpr int kVisibleRows = 5;

  tChoiceHandler();
  ~tChoiceHandler();
  tChoiceHandler(const tChoiceHandler&) = delete;
  tChoiceHandler& operator=(const tChoiceHandler&) = delete;

  // Each string is "id|shown text".
  void CreateChoiceText(const std::vector<std::string>& list);
  // The conversation actor's line, shown in the box as a one-entry list.
  void ShowLine(const std::string& line, const void* speaker);
  // Who the line in the box belongs to; null while the box offers answers or is empty.
  const void* GetLineSpeaker() const { return mLineSpeaker; }
  // Empties the list and slides the box out.
  void Close();
  // The player clicked the button of that index (0-based).
  void OnChoice(int index);

  bool HasChoices() const { return !mEntries.empty(); }
  bool IsEmpty() const { return mEntries.empty(); }
  const std::vector<tChoiceEntry>& GetEntries() const { return mEntries; }

  // The scene's hooks: the box's own buttons take the clicks, so these never handle one.
  bool OnMouseDown(engine::TPoint) { return false; }
  bool OnMouseClick(engine::TPoint) { return false; }
  void Draw() {}
  void SetConversationMode(bool) {}

  tSpeechSpec style;

 private:
  std::vector<tChoiceEntry> mEntries;
  const void* mLineSpeaker = nullptr;
};

// The global "ChoiceClicked" (index): the active scene's handler takes the click.
void ChoiceClicked(int index);
