#pragma once
// The sub-scene's lifetime: the scene update makes it, the game screen's step
// ends it when it returns, and the game screen's end and shutdown delete it.
class tScene;

// The sub-scene, made (and stored as GetSubScene) when there is none.
tScene* MakeSubScene();
// Deletes the open sub-scene, if any, and clears its pointer.
void DestroySubScene();
// Dumps the main scene (when one exists) and flushes the cached voice lines.
void DumpCurrentScene();
