#include "platform/sound/sound_prefetch.h"

#include <string>

#include "platform/files.h"
#include "platform/prefetch_queue.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_decode.h"
#include "platform/sound/sound_name.h"

namespace engine {

namespace {

struct Job {
  TPrefetchedSound sound;
  bool samplesWanted = true;
  bool speex = false;
};

void ReadAndDecode(Job& job) {
  TPrefetchedSound& s = job.sound;
  std::string bytes;
  s.read = ReadWholeFile(s.file, bytes);
  if (s.read) s.decoded = DecodeSound(bytes, job.speex, s.audio, s.why, job.samplesWanted);
}

TPrefetchQueue<Job>& The() {
  static TPrefetchQueue<Job> q({
      1,
      ReadAndDecode,
      [](Job& job) {
        std::string file = std::move(job.sound.file);
        job.sound = TPrefetchedSound();
        job.sound.file = std::move(file);
      },
      {},
  });
  return q;
}

}  // namespace

void StartSoundPrefetchWorker() { The().StartWorkers(); }

bool PrefetchSound(const std::string& name, bool samplesWanted) {
  Job job;
  job.samplesWanted = samplesWanted;
  job.speex = IsSpeexSoundSourceRegistered();
  for (const std::string& c : SoundFileCandidates(ParseSoundName(name).file, job.speex))
    if (FileExists(c)) {
      job.sound.file = c;
      break;
    }
  if (job.sound.file.empty()) return false;
  const std::string file = job.sound.file;
  return The().Queue(file, std::move(job));
}

bool TakePrefetchedSound(const std::string& file, bool samplesWanted, TPrefetchedSound& out) {
  const bool speex = IsSpeexSoundSourceRegistered();
  Job job;
  if (!The().Take(file, job, [&](const Job& j) { return j.samplesWanted == samplesWanted && j.speex == speex; }))
    return false;
  out = std::move(job.sound);
  return true;
}

size_t PrefetchedSoundCount() { return The().Count(); }
void FinishPrefetchedSounds() { The().Finish(); }
void DropPrefetchedSounds() { The().DropAll(); }
void StopSoundPrefetch() { The().Stop(); }

}  // namespace engine
