// Where the scene calls into parts other issues build. Each body is the
// documented resting behaviour until its issue replaces it here.
#include "runtime/scene.h"

// Layers and the lightmap (drawing issue): nothing loads yet.
bool tScene::AddLayer(const std::string&, int, int) { return false; }
int tScene::LoadLightmap(const std::string&) { return 0; }

// Conversation choices (conversation issue): without a choice handler no choice is offered.
bool tScene::ChoicesDone() const { return true; }
void tScene::ClearChoices() {}
