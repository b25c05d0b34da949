#pragma once
// Where scene loading calls into parts other issues build (scene_pending.cpp).
class tScene;
class zuLuaState;

namespace pending {

void NextAssetGeneration();   // tAssetCache::NextGeneration
void FlushVoxCache();         // tSFXManager::FlushVoxCache
void KillSceneSounds();       // tSFXManager::KillSFX, KillVox, KillBGVox
void ClearLayers(tScene& scene);  // the background layers (tiled images)

}  // namespace pending
