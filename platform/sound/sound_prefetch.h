#pragma once
// Sound files read and decoded on a worker thread ahead of the
// TSoundManager::Load that will ask for them: the first menu's music and
// typing sounds decode while the main thread runs the start-up scripts. The
// file is found on the calling thread; the worker reads and decodes it. Load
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

// Starts the worker now rather than with the first queued sound: at start,
// before the text library loads, which holds up every thread start meanwhile.
void StartSoundPrefetchWorker();
// Queues the file Load would read for name (its options ignored), decoded as
// Load would: with or without its samples, Speex allowed as registered now.
// False (nothing queued) when there is no such file or it already waits.
bool PrefetchSound(const std::string& name, bool samplesWanted);
// For Load: the result for file, waiting while the worker has it, or reading
// and decoding it here when the worker has not started on it. False when file
// was not prefetched the way Load now wants it (or was dropped).
bool TakePrefetchedSound(const std::string& file, bool samplesWanted, TPrefetchedSound& out);
size_t PrefetchedSoundCount();
// Waits until the worker has done everything queued (tests, to take finished results).
void FinishPrefetchedSounds();
// Forgets every result not taken; a decode in progress finishes and is thrown away.
void DropPrefetchedSounds();
// Drops everything and joins the worker; a later prefetch starts it again.
void StopSoundPrefetch();

}  // namespace engine
