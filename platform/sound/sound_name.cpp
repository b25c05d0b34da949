#include "platform/sound/sound_name.h"

#include <cstdlib>

#include "platform/sound/sound.h"

namespace engine {

TSoundName ParseSoundName(const std::string& name) {
  TSoundName r;
  size_t cut = name.find('?');
  if (cut == std::string::npos) cut = name.find(',');
  r.file = name.substr(0, cut);
  if (cut == std::string::npos) return r;
  std::string opts = name.substr(cut + 1);
  size_t at = 0;
  while (at <= opts.size()) {
    size_t end = opts.find(',', at);
    if (end == std::string::npos) end = opts.size();
    std::string opt = opts.substr(at, end - at);
    if (opt.rfind("group=", 0) == 0) {
      const char* digits = opt.c_str() + 6;
      char* stop = nullptr;
      long g = std::strtol(digits, &stop, 10);
      // A group we do not have is ignored like any other unknown option.
      if (stop != digits && *stop == '\0' && g >= 0 && g < kSoundGroupCount) r.group = static_cast<int>(g);
    }
    at = end + 1;
  }
  return r;
}

std::vector<std::string> SoundFileCandidates(const std::string& file, bool speex) {
  size_t slash = file.find_last_of("/\\");
  size_t dot = file.find_last_of('.');
  bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  std::string ext = hasExt ? file.substr(dot) : "";
  if (ext == ".ogg" || ext == ".spx" || ext == ".wav") return {file};
  // "ch1.line3" is a name with a dot, not an extension: try it bare, then as a sound.
  std::vector<std::string> c;
  if (hasExt) c.push_back(file);
  c.push_back(file + ".ogg");
  if (speex) c.push_back(file + ".spx");
  c.push_back(file + ".wav");
  return c;
}

}  // namespace engine
