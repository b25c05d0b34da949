#include "platform/render/fonts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "platform/config.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/render/text_library.h"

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
  std::set<std::string> reported;
};
FontCache& Cache() {
  static FontCache c;
  return c;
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

// The text library, started; null (reported once) when it cannot be.
const TTextLibrary* EnsureTtf() {
  std::string why;
  const TTextLibrary* ttf = OpenTextLibrary(why);
  if (ttf && ttf->WasInit()) return ttf;
  if (ttf && ttf->Init() == 0) return ttf;
  if (ttf) why = ttf->GetError();
  if (Cache().reported.insert("SDL_ttf").second) Log("TTextLayout: SDL_ttf cannot start: %s", why.c_str());
  return nullptr;
}

std::string Resolve(const std::string& name) {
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

// file as Resolve named it.
TTF_Font* OpenFontFile(const std::string& file, int size) {
  const TTextLibrary* ttf = EnsureTtf();
  if (!ttf) return nullptr;
  size = std::min(size, kMaxFontSize);  // a mistyped size must not build glyphs of megabytes
  FontCache& c = Cache();
  auto key = std::make_pair(file, size);
  if (auto it = c.open.find(key); it != c.open.end()) return it->second;
  FontBytes& buf = c.memory[file];
  ReadFontFile(file, buf);
  SDL_RWops* rw = buf.Size() == 0 ? nullptr : SDL_RWFromConstMem(buf.Data(), static_cast<int>(buf.Size()));
  TTF_Font* f = rw ? ttf->OpenFontRW(rw, 1, size) : nullptr;
  if (!f && c.reported.insert(file).second)
    Log("TTextLayout: cannot open font %s: %s", file.c_str(), rw ? ttf->GetError() : "cannot read the file");
  c.open[key] = f;  // a font that failed stays failed (reported once)
  return f;
}
}  // namespace

void StopFonts() {
  FontCache& c = Cache();
  const TTextLibrary* ttf = OpenedTextLibrary();
  if (ttf && ttf->WasInit())
    for (auto& [k, f] : c.open)
      if (f) ttf->CloseFont(f);
  c.open.clear();
  c.memory.clear();
  c.reported.clear();
  while (ttf && ttf->WasInit()) ttf->Quit();
}

std::string ResolveFontFile(const std::string& name) { return Resolve(name); }

TTF_Font* GetFont(const std::string& name, int size) {
  if (size <= 0 || !EnsureTtf()) return nullptr;
  std::string file = Resolve(name);
  return file.empty() ? nullptr : OpenFontFile(file, size);
}

}  // namespace engine
