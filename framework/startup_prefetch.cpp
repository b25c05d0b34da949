#include "framework/startup_prefetch.h"

#include <cctype>
#include <set>

#include "platform/files.h"
#include "platform/render/image_prefetch.h"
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

}  // namespace

tStartupNames StartupNamesIn(const std::string& text) {
  tStartupNames out;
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
    const std::string field = FieldBefore(text, offsets[k]);
    if (field == "image" || field == "normal") out.pictures.push_back(s);
  }
  return out;
}

int PrefetchStartupPictures(const std::string& frontEndScript, const std::string& cursorImage) {
  int queued = cursorImage.empty() ? 0 : engine::PrefetchImage(cursorImage);
  std::string text;
  if (!engine::FileExists(frontEndScript) || !engine::ReadWholeFile(frontEndScript, text)) return queued;  // init reports it
  const tStartupNames front = StartupNamesIn(text);
  std::vector<std::string> pictures = front.pictures;
  // Only the first layout named: a fresh player's first menu. A returning
  // player's menu shares its background and buttons, and pictures decoded for
  // nothing cost page faults on a start that is short anyway.
  for (const std::string& layout : front.layouts) {
    std::string layoutText;
    if (layout.find(':') != std::string::npos || !engine::FileExists(layout) || !engine::ReadWholeFile(layout, layoutText))
      continue;
    for (std::string& p : StartupNamesIn(layoutText).pictures) pictures.push_back(std::move(p));
    break;
  }
  std::set<std::string> seen;
  for (const std::string& p : pictures)
    if (p.find(':') == std::string::npos && seen.insert(p).second && engine::PrefetchImage(p)) ++queued;
  return queued;
}
