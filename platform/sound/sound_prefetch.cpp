/*
 * Decodes sounds ahead of use through one job table keyed by file name. PrefetchSound settles the
 * file and the decoding settings on the calling thread and queues them. The job then fills in the
 * result, and TakePrefetchedSound moves it out if the settings still match.
 */
#include "platform/sound/sound_prefetch.h"

#include <string>

#include "platform/files.h"
#include "platform/job_table.h"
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
  s.read = ReadContentFileQuietly(s.file, bytes);
  if (s.read) s.decoded = DecodeSound(bytes, job.speex, s.audio, s.why, job.samplesWanted);
}

TJobTable<Job>& The() {
  static TJobTable<Job> table({
      ReadAndDecode,
      [](Job& job) {
        // The name is moved out first because the fresh TPrefetchedSound would erase it; the
        // decoding settings stay as queued.
        std::string file = std::move(job.sound.file);
        job.sound = TPrefetchedSound();
        job.sound.file = std::move(file);
      },
  });
  return table;
}

}  // namespace

bool PrefetchSound(const std::string& name, bool samplesWanted) {
  Job job;
  job.samplesWanted = samplesWanted;
  job.speex = IsSpeexSoundSourceRegistered();
  for (const std::string& c : SoundFileCandidates(ParseSoundName(name).file, job.speex))
    if (FileExists(c)) {
      job.sound.file = c;
      break;
    }
  const int64_t size = job.sound.file.empty() ? -1 : ContentFileSize(job.sound.file);
  if (size < 0) return false;
  // A copy, because job is moved in the same call and its own string may be empty when the key is
  // read.
  const std::string file = job.sound.file;
  return The().Queue(file, std::move(job), static_cast<size_t>(size));
}

bool TakePrefetchedSound(const std::string& file, bool samplesWanted, TPrefetchedSound& out) {
  const bool speex = IsSpeexSoundSourceRegistered();
  Job job;
  // A result decoded without samples must not reach a caller that wants them, nor one made under
  // another Speex setting.
  if (!The().Take(file, job, [&](const Job& j) { return j.samplesWanted == samplesWanted && j.speex == speex; }))
    return false;
  out = std::move(job.sound);
  return true;
}

size_t PrefetchedSoundCount() { return The().Count(); }
void FinishPrefetchedSounds() { The().Finish(); }
void DropPrefetchedSounds() { The().DropAll(); }

}  // namespace engine
