#pragma once
// Sound files read and decoded on the job pool ahead of the
// TSoundManager::Load that will ask for them: the sounds content declares for
// the first menu or a scene decode while the main thread goes on. The file is
// found on the calling thread; the job reads and decodes it (no log). Load
// takes the result for its file and reports exactly what it would have
// reported doing it all itself; results nobody takes are dropped without a word.
#include <cstddef>
#include <string>

#include "platform/sound/audio_data.h"

namespace engine {

struct TPrefetchedSound {
  std::string file;  // as Load finds it
  bool read = false;     // the file's bytes could be read
  bool decoded = false;  // what DecodeSound answered
  TAudioData audio;
  std::string why;  // the decoder's reason when it failed
};

// Queues the file Load would read for name (its options ignored), decoded as
// Load would: with or without its samples, Speex allowed as registered now.
// False (nothing queued) when there is no such content file, it already
// waits, or the job pool is not running.
bool PrefetchSound(const std::string& name, bool samplesWanted);
// For Load: the result for file, waiting while the pool has it, or reading
// and decoding it here when the pool has not started on it. False when file
// was not prefetched the way Load now wants it (or was dropped).
bool TakePrefetchedSound(const std::string& file, bool samplesWanted, TPrefetchedSound& out);
size_t PrefetchedSoundCount();
// Waits until the pool has done everything queued (tests, to take finished results).
void FinishPrefetchedSounds();
// Forgets every result not taken; a decode in progress finishes and is thrown away.
void DropPrefetchedSounds();

}  // namespace engine
