#include "platform/render/fonts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include "platform/config.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/render/text_library.h"
#include "platform/render/text_prepare.h"

namespace engine {

namespace {
// A font file's bytes, read whole: a content file through the file layer, a
// system file directly. (Not mapped: a file cut short while mapped would stop
// the game with a bus error instead of failing to load.)
struct FontBytes {
  std::string owned;              // a content file
  std::unique_ptr<char[]> system;  // a system file: not zero-filled before the read fills it
  size_t systemSize = 0;
  const void* Data() const { return system ? static_cast<const void*>(system.get()) : owned.data(); }
  size_t Size() const { return system ? systemSize : owned.size(); }
  // Reads a file outside the content; false when it cannot be read.
  bool ReadSystemFile(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && st.st_size > 0;
    if (ok) {
      const size_t want = static_cast<size_t>(st.st_size);
      auto bytes = std::make_unique_for_overwrite<char[]>(want);
      size_t got = 0;
      while (got < want) {
        const ssize_t n = read(fd, bytes.get() + got, want - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
      }
      ok = got > 0;
      if (ok) {
        system = std::move(bytes);
        systemSize = got;
      }
    }
    close(fd);
    return ok;
  }
};

struct FontCache {
  // (file, size)
  std::map<std::pair<std::string, int>, TTF_Font*> open;
  // Font files in memory, kept while their fonts are open: FreeType reading a
  // file stream seeks and reads the file for every table and glyph.
  std::map<std::string, FontBytes> memory;
  std::map<TTF_Font*, std::unique_ptr<std::mutex>> useLocks;
  std::set<std::string> reported;
};
FontCache& Cache() {
  // Never destroyed: a text worker may still be reading a font file ahead
  // while the process ends.
  static FontCache& c = *new FontCache;
  return c;
}
// Guards the cache's file bytes, which the main thread and the first text
// worker read in while the workers may be opening fonts under the font lock.
std::mutex& FontFilesLock() {
  static std::mutex lock;
  return lock;
}

bool EndsWith(const std::string& s, const std::string& e) {
  return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

// "sys:" marks a file outside the content (settings may name system fonts).
std::string Candidate(const std::string& value) {
  if (value.empty()) return "";
  std::filesystem::path p(value);
  std::error_code ec;
  if (p.is_absolute()) return std::filesystem::is_regular_file(p, ec) ? "sys:" + value : "";
  return FileExists(value) ? value : "";
}

// The text library, started; null (reported once, unless quiet) when it cannot be.
const TTextLibrary* EnsureTtf(bool quiet) {
  std::string why;
  const TTextLibrary* ttf = OpenTextLibrary(why);
  if (ttf && ttf->WasInit()) return ttf;
  if (ttf && ttf->Init() == 0) return ttf;
  if (ttf) why = ttf->GetError();
  if (!quiet && Cache().reported.insert("SDL_ttf").second) Log("TTextLayout: SDL_ttf cannot start: %s", why.c_str());
  return nullptr;
}

// As ResolveFontFile; quiet gives up ("") where it would report.
std::string Resolve(const std::string& name, bool quiet) {
  std::string base = name;
  size_t slash = base.find_last_of("/\\");
  if (slash != std::string::npos) base = base.substr(slash + 1);
  size_t dot = base.rfind('.');
  if (dot != std::string::npos) base = base.substr(0, dot);
  std::string found;
  if (!base.empty() && HasConfig("font." + base)) found = Candidate(GetConfig("font." + base));
  if (found.empty() && (EndsWith(name, ".ttf") || EndsWith(name, ".otf"))) found = Candidate(name);
  if (found.empty() && !base.empty()) found = Candidate("fonts/" + base + ".ttf");
  if (found.empty()) {
    const bool report = !name.empty() && !Cache().reported.count(name);
    if (quiet && report) return "";
    found = Candidate(kDefaultFontPath);
    if (report) {
      Cache().reported.insert(name);
      Log("TTextLayout: font %s not found; using %s", name.c_str(), found.empty() ? "nothing" : kDefaultFontPath);
    }
  }
  return found;
}

void ReadFontFile(const std::string& file, FontBytes& buf) {
  if (buf.Size() != 0) return;
  if (file.rfind("sys:", 0) == 0) buf.ReadSystemFile(file.substr(4));
  else ReadWholeFile(file, buf.owned);
}

// file as Resolve named it. Quiet (the text worker) touches neither the settings
// nor the content files: it opens only what the main thread has read already.
TTF_Font* OpenFontFile(const std::string& file, int size, bool quiet) {
  const TTextLibrary* ttf = EnsureTtf(quiet);
  if (!ttf) return nullptr;
  size = std::min(size, kMaxFontSize);  // a mistyped size must not build glyphs of megabytes
  FontCache& c = Cache();
  auto key = std::make_pair(file, size);
  if (auto it = c.open.find(key); it != c.open.end()) return it->second;
  FontBytes* found = nullptr;
  {
    std::lock_guard<std::mutex> files(FontFilesLock());
    auto it = quiet ? c.memory.find(file) : c.memory.try_emplace(file).first;
    if (it != c.memory.end()) found = &it->second;
    if (found && !quiet) ReadFontFile(file, *found);
  }
  static FontBytes none;
  const FontBytes& buf = found ? *found : none;
  SDL_RWops* rw = buf.Size() == 0 ? nullptr : SDL_RWFromConstMem(buf.Data(), static_cast<int>(buf.Size()));
  TTF_Font* f = rw ? ttf->OpenFontRW(rw, 1, size) : nullptr;
  if (!f && quiet) return nullptr;  // the main thread tries again and reports
  if (!f && c.reported.insert(file).second)
    Log("TTextLayout: cannot open font %s: %s", file.c_str(), rw ? ttf->GetError() : "cannot read the file");
  c.open[key] = f;  // a font that failed stays failed (reported once)
  return f;
}

TTF_Font* OpenFont(const std::string& name, int size) {
  std::lock_guard<std::recursive_mutex> lock(FontLock());
  if (size <= 0 || !EnsureTtf(false)) return nullptr;
  std::string file = Resolve(name, false);
  return file.empty() ? nullptr : OpenFontFile(file, size, false);
}
}  // namespace

// SDL_ttf starts with the first font wanted; opening it began with the engine.
void StartFonts() {
  PreloadTextLibrary();
  StartTextPreparation();
}

std::recursive_mutex& FontLock() {
  static std::recursive_mutex lock;
  return lock;
}

void StopFonts() {
  StopTextPreparation();  // the worker's fonts close here too
  std::lock_guard<std::recursive_mutex> lock(FontLock());
  FontCache& c = Cache();
  const TTextLibrary* ttf = OpenedTextLibrary();
  if (ttf && ttf->WasInit())
    for (auto& [k, f] : c.open)
      if (f) ttf->CloseFont(f);
  c.open.clear();
  c.useLocks.clear();
  {
    std::lock_guard<std::mutex> files(FontFilesLock());
    c.memory.clear();
  }
  c.reported.clear();
  while (ttf && ttf->WasInit()) ttf->Quit();
}

std::vector<std::string> FontFilesToReadAhead() {
  constexpr size_t kMost = 4;  // the fonts a game names, not a font folder's worth
  std::vector<std::string> files;
  for (const std::string& key : ConfigKeysStartingWith("font.")) {
    const std::string value = GetConfig(key);
    if (!std::filesystem::path(value).is_absolute()) continue;  // content files are the main thread's
    const std::string file = Candidate(value);
    if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    if (files.size() == kMost) break;
  }
  if (files.empty())
    if (std::string file = Candidate(kDefaultFontPath); !file.empty()) files.push_back(file);
  return files;
}

void ReadFontFilesAhead(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    std::lock_guard<std::mutex> lock(FontFilesLock());
    ReadFontFile(file, Cache().memory[file]);
  }
}

std::mutex& FontUseLock(TTF_Font* font) {
  std::lock_guard<std::recursive_mutex> lock(FontLock());
  std::unique_ptr<std::mutex>& m = Cache().useLocks[font];
  if (!m) m = std::make_unique<std::mutex>();
  return *m;
}

std::string ResolveFontFile(const std::string& name) {
  std::lock_guard<std::recursive_mutex> lock(FontLock());
  return Resolve(name, false);
}

TTF_Font* GetFont(const std::string& name, int size) { return OpenFont(name, size); }

std::string FontFileForWorker(const std::string& name) {
  // Not under the font lock: a worker may hold it while it opens a font, and
  // queuing must not wait for that. Resolving is the main thread's alone.
  std::string file = Resolve(name, true);
  if (file.empty()) return file;
  std::lock_guard<std::mutex> files(FontFilesLock());
  ReadFontFile(file, Cache().memory[file]);
  return file;
}

TTF_Font* GetWorkerFont(const std::string& file, int size) {
  std::lock_guard<std::recursive_mutex> lock(FontLock());
  if (file.empty() || size <= 0) return nullptr;
  return OpenFontFile(file, size, true);
}

}  // namespace engine
