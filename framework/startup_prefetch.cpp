#include "framework/startup_prefetch.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <system_error>
#include <thread>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/render/image_prefetch.h"
#include "platform/render/texture.h"
#include "runtime/scene_prefetch.h"

namespace {

bool EndsWith(const std::string& s, const std::string& e) {
  return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The field name in "name = <quote at>", or empty when the literal is not a field's value.
std::string FieldBefore(const std::string& t, size_t at) {
  size_t i = at;
  while (i > 0 && std::isspace(static_cast<unsigned char>(t[i - 1]))) --i;
  if (i == 0 || t[i - 1] != '=') return "";
  --i;
  if (i > 0 && (t[i - 1] == '=' || t[i - 1] == '~' || t[i - 1] == '<' || t[i - 1] == '>')) return "";  // a comparison
  while (i > 0 && std::isspace(static_cast<unsigned char>(t[i - 1]))) --i;
  const size_t end = i;
  while (i > 0 && IsNameChar(t[i - 1])) --i;
  if (i > 0 && t[i - 1] == '.') return "";  // a.image = "x" sets a field of something already built
  return t.substr(i, end - i);
}

// Names right before a '{': `TextEdit{ ... }` builds a TextEdit. One in a
// comment or a string only makes init prefetch a little more.
std::vector<std::string> NamesCalledWithTables(const std::string& t) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (size_t at = t.find('{'); at != std::string::npos; at = t.find('{', at + 1)) {
    size_t i = at;
    while (i > 0 && std::isspace(static_cast<unsigned char>(t[i - 1]))) --i;
    const size_t end = i;
    while (i > 0 && IsNameChar(t[i - 1])) --i;
    if (i < end && !std::isdigit(static_cast<unsigned char>(t[i])) && seen.insert(t.substr(i, end - i)).second)
      out.push_back(t.substr(i, end - i));
  }
  return out;
}

}  // namespace

tStartupNames StartupNamesIn(const std::string& text) {
  tStartupNames out;
  out.built = NamesCalledWithTables(text);
  std::vector<size_t> offsets;
  const std::vector<std::string> literals = LuaStringLiterals(text, &offsets);
  std::set<std::string> seen;
  for (size_t k = 0; k < literals.size(); ++k) {
    const std::string& s = literals[k];
    if (s.empty() || !seen.insert(s).second) continue;
    if (EndsWith(s, ".lua")) {
      out.layouts.push_back(s);
      continue;
    }
    if (s.rfind("audio/", 0) == 0) {
      out.sounds.push_back(s);
      continue;
    }
    const std::string field = FieldBefore(text, offsets[k]);
    if (field == "image" || field == "normal") out.pictures.push_back(s);
  }
  return out;
}

int PrefetchStartupPictures(const std::string& frontEndScript, const std::string& cursorImage, tStartupNames* found) {
  int queued = cursorImage.empty() ? 0 : engine::PrefetchImage(cursorImage);
  std::string text;
  if (!engine::FileExists(frontEndScript) || !engine::ReadWholeFile(frontEndScript, text)) return queued;  // init reports it
  tStartupNames names = StartupNamesIn(text);
  // Only the first layout named: a fresh player's first menu. A returning
  // player's menu shares its background and buttons, and pictures decoded for
  // nothing cost page faults on a start that is short anyway.
  for (const std::string& layout : names.layouts) {
    std::string layoutText;
    if (layout.find(':') != std::string::npos || !engine::FileExists(layout) || !engine::ReadWholeFile(layout, layoutText))
      continue;
    tStartupNames first = StartupNamesIn(layoutText);
    auto add = [](std::vector<std::string>& to, std::vector<std::string>& from) {
      for (std::string& n : from)
        if (std::find(to.begin(), to.end(), n) == to.end()) to.push_back(std::move(n));
    };
    add(names.pictures, first.pictures);
    add(names.sounds, first.sounds);
    add(names.built, first.built);
    break;
  }
  // Largest files first: the longest decode (the background, usually) bounds
  // the layout, and a worker takes the first queued when it is free.
  std::vector<std::pair<int64_t, std::string>> bySize;
  std::set<std::string> seen;
  for (const std::string& p : names.pictures)
    if (p.find(':') == std::string::npos && seen.insert(p).second)
      bySize.emplace_back(engine::ContentFileSize(engine::TTexture::FindImageFile(p)), p);
  std::stable_sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [size, p] : bySize)
    if (size >= 0 && engine::PrefetchImage(p)) ++queued;
  if (found) *found = std::move(names);
  return queued;
}

namespace {
struct tAhead {
  std::thread worker;
  tStartupNames names;
  std::vector<std::string> lines;  // logged by FinishStartupPrefetch, on the main thread
  ~tAhead() {
    if (worker.joinable()) worker.join();
  }
};

tAhead& Ahead() {
  static tAhead a;
  return a;
}
}  // namespace

void StartStartupPrefetch(const std::string& frontEndScript, const std::string& cursorImage,
                          std::function<void()> before, std::function<void()> after) {
  tAhead& a = Ahead();
  if (a.worker.joinable()) return;
  auto run = [&a, frontEndScript, cursorImage, before, after] {
    try {
      if (before) before();
      PrefetchStartupPictures(frontEndScript, cursorImage, &a.names);
      if (after) after();
    } catch (...) {
      // Out of memory, or no thread for a worker: what is missing is done where it is needed.
    }
  };
  try {
    a.worker = std::thread([&a, run] {
      engine::TLogCapture capture;
      run();
      a.lines = capture.Take();
    });
  } catch (const std::system_error&) {
    run();  // here, then
  }
}

tStartupNames FinishStartupPrefetch() {
  tAhead& a = Ahead();
  if (a.worker.joinable()) a.worker.join();
  for (const std::string& line : a.lines) engine::LogLine(line);
  a.lines.clear();
  tStartupNames out = std::move(a.names);
  a.names = tStartupNames();
  return out;
}
