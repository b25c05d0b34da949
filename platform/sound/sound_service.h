#pragma once
// The sound service of the engine loop: opens the device (or the silent
// backend), delivers completions after the update callback, closes it at stop.
namespace engine {

void StartSoundService();
void DispatchSoundCompletions();
void StopSoundService();

}  // namespace engine
