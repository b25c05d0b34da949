// Where the scene calls into parts other issues build. Each body is the
// documented resting behaviour until its issue replaces it here.
#include "runtime/scene_pending.h"

#include "runtime/scene.h"

namespace pending {

// Image and animation cache (framework windows issue).
void NextAssetGeneration() {}
// Sound manager (framework windows issue).
void FlushVoxCache() {}
void KillSceneSounds() {}
// Background layers (drawing issue): the tiled images go with the layers vector.
void ClearLayers(tScene&) {}

}  // namespace pending

// Layers, atlases and the lightmap (drawing issue): nothing loads yet.
bool tScene::AddLayer(const std::string&, int, int) { return false; }
int tScene::LoadAtlas(const std::string&) { return 1; }
int tScene::LoadLightmap(const std::string&) { return 0; }

// Conversation choices (conversation issue): without a choice handler no choice is offered.
bool tScene::ChoicesDone() const { return true; }
void tScene::ClearChoices() {}

// Pointing (input issue): the actor under a scene point.
tGirl* tScene::PickActor(const zuVec2&) { return nullptr; }
