/*
 * Splits marked-up text into runs of one style each, scanning from left to right. Known tags end
 * the current run and change the style for what follows: font colours nest on a stack, while the
 * outline is a single current setting. Anything else, unknown tags included, stays in the text.
 */
#include "platform/render/text_markup.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {

namespace {
// "rrggbb" or "rrggbbaa" -> colour; false for anything else.
bool ParseHexColor(const std::string& s, TFloatColor& out) {
  if (s.size() != 6 && s.size() != 8) return false;
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  auto ch = [&](size_t i) { return std::strtol(s.substr(i, 2).c_str(), nullptr, 16) / 255.0f; };
  out = {ch(0), ch(2), ch(4), s.size() == 8 ? ch(6) : 1.0f};
  return true;
}

// The value of attr="..." / attr='...' / attr=bare in a tag body.
std::string Attribute(const std::string& tag, const std::string& attr) {
  size_t p = tag.find(attr + "=");
  if (p == std::string::npos) return "";
  p += attr.size() + 1;
  if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
    char q = tag[p];
    size_t e = tag.find(q, p + 1);
    return e == std::string::npos ? "" : tag.substr(p + 1, e - p - 1);
  }
  size_t e = tag.find_first_of(" \\/>", p);
  return tag.substr(p, e == std::string::npos ? std::string::npos : e - p);
}
}  // namespace

std::vector<TTextRun> ParseTextMarkup(const std::string& text, const TFloatColor& base, bool plain) {
  std::vector<TTextRun> runs;
  TTextRun cur;
  cur.color = base;
  if (plain) {
    cur.text = text;
    runs.push_back(cur);
    return runs;
  }
  std::vector<TFloatColor> colors{base};
  auto flush = [&] {
    if (!cur.text.empty()) runs.push_back(cur);
    cur.text.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t end = text.find('>', i);
      if (end != std::string::npos) {
        std::string tag = text.substr(i + 1, end - i - 1);
        bool known = true;
        if (tag.rfind("font", 0) == 0 && (tag.size() == 4 || tag[4] == ' ')) {
          TFloatColor c = colors.back();
          // On a missing or bad colour c keeps the enclosing one, and it is still pushed so that
          // the matching closing tag pops the right entry.
          ParseHexColor(Attribute(tag, "color"), c);
          flush();
          colors.push_back(c);
          cur.color = c;
        } else if (tag == "/font") {
          flush();
          // The base colour stays at the bottom, so a stray closing tag cannot empty the stack.
          if (colors.size() > 1) colors.pop_back();
          cur.color = colors.back();
        } else if (tag.rfind("outline", 0) == 0 && (tag.size() == 7 || tag[7] == ' ')) {
          flush();
          TFloatColor c{0, 0, 0, 1};
          if (ParseHexColor(Attribute(tag, "color"), c)) cur.outlineColor = c;
          // A missing size reads as 0, which turns the outline off; 40 is held to 16.
          cur.outline = std::clamp(std::atoi(Attribute(tag, "size").c_str()), 0, kMaxTextOutline);
        } else if (tag == "/outline") {
          flush();
          cur.outline = 0;
        } else {
          // Only the '<' becomes text and the scan goes on right behind it, so a known tag that
          // opens later, before the same '>', is still found.
          known = false;
        }
        if (known) {
          i = end + 1;
          continue;
        }
      }
    }
    cur.text += text[i++];
  }
  flush();
  return runs;
}

}  // namespace engine
