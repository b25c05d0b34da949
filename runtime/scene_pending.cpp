// Where the scene calls into parts other issues build. Each body is the
// documented resting behaviour until its issue replaces it here.
#include "runtime/scene.h"

// Conversation choices (conversation issue): without a choice handler no choice is offered.
bool tScene::ChoicesDone() const { return true; }
void tScene::ClearChoices() {}
// Conversation choices (conversation issue): the choice handler hears of the new mode.
void tScene::TellChoicesConversationMode(bool) {}
