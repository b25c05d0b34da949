#pragma once
// Sound names as callers write them: "audio/sfx/door?group=0",
// "audio/vox/a12.spx?stream,group=3", "audio/music/theme".
#include <string>
#include <vector>

namespace engine {

struct TSoundName {
  std::string file;  // the name without its options
  int group = 0;
};

TSoundName ParseSoundName(const std::string& name);
// The file names to try, in order: the name itself when it has an extension,
// else with ".ogg", ".spx" (when Speex is registered) and ".wav" (after the bare
// name when it holds some other dot).
std::vector<std::string> SoundFileCandidates(const std::string& file, bool speex);

}  // namespace engine
