#include "platform/render/text_lines.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/log.h"
#include "platform/render/fonts.h"
#include "platform/render/text_layout.h"
#include "platform/render/text_library.h"
#include "platform/render/text_markup.h"

namespace engine {

bool TTextKey::operator==(const TTextKey& o) const {
  return text == o.text && width == o.width && flags == o.flags && font == o.font && size == o.size &&
         color.r == o.color.r && color.g == o.color.g && color.b == o.color.b && color.a == o.color.a;
}

namespace {
struct Piece {
  std::string text;
  int run;
};

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f); }

// Multiplies a surface's alpha channel (ARGB8888 surfaces from SDL_ttf).
void ScaleAlpha(SDL_Surface* s, Uint8 a) {
  if (!s || a == 255 || s->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch));
    for (int x = 0; x < s->w; ++x) {
      uint32_t p = row[x];
      uint32_t na = ((p >> 24) * a + 127) / 255;
      row[x] = (na << 24) | (p & 0xffffff);
    }
  }
  SDL_UnlockSurface(s);
}

// The outline of a rendered segment: its coverage grown by a disc of radius r,
// antialiased at the rim, in colour c; the segment's size plus r on every side.
// Far cheaper than stroking each glyph's outline, and it looks the same.
SDL_Surface* GrowOutline(SDL_Surface* fill, int r, SDL_Color c) {
  const int w = fill->w + 2 * r, h = fill->h + 2 * r;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  // The coverage with 2r of nothing around it, so that every tap lands inside.
  const int pw = fill->w + 4 * r, ph = fill->h + 4 * r;
  std::vector<uint8_t> cover(static_cast<size_t>(pw) * ph, 0);
  SDL_LockSurface(fill);
  for (int y = 0; y < fill->h; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(fill->pixels) + static_cast<size_t>(y) * static_cast<size_t>(fill->pitch));
    uint8_t* dst = cover.data() + static_cast<size_t>(y + 2 * r) * pw + 2 * r;
    for (int x = 0; x < fill->w; ++x) dst[x] = static_cast<uint8_t>(src[x] >> 24);
  }
  SDL_UnlockSurface(fill);
  struct Tap {
    ptrdiff_t at;     // from the pixel's own place in cover
    uint32_t weight;  // of 256: 1 within r of the centre, 0 from r + 1
  };
  std::vector<Tap> taps;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
      const float weight = std::clamp(static_cast<float>(r) + 1.0f - d, 0.0f, 1.0f);
      if (weight > 0) taps.push_back({static_cast<ptrdiff_t>(dy) * pw + dx, static_cast<uint32_t>(weight * 256.0f)});
    }
  SDL_LockSurface(out);
  const uint32_t rgb = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(y) * static_cast<size_t>(out->pitch));
    const uint8_t* at = cover.data() + static_cast<size_t>(y + r) * pw + r;
    for (int x = 0; x < w; ++x, ++at) {
      uint32_t best = 0;
      for (const Tap& t : taps) best = std::max(best, at[t.at] * t.weight);
      row[x] = (std::min<uint32_t>(best >> 8, 255) << 24) | rgb;
    }
  }
  SDL_UnlockSurface(out);
  return out;
}

// One styled segment as a surface (outline under the fill); null for nothing.
SDL_Surface* RenderSegment(const TTextLibrary& ttf, TTF_Font* font, const std::string& text, const TTextRun& run) {
  if (text.empty()) return nullptr;
  SDL_Color fg{Byte(run.color.r), Byte(run.color.g), Byte(run.color.b), 255};
  SDL_Surface* fill = ttf.RenderUTF8_Blended(font, text.c_str(), fg);
  if (!fill) return nullptr;
  SDL_Surface* out = nullptr;
  if (run.outline > 0)
    out = GrowOutline(fill, run.outline,
                      SDL_Color{Byte(run.outlineColor.r), Byte(run.outlineColor.g), Byte(run.outlineColor.b), 255});
  ScaleAlpha(fill, Byte(run.color.a));
  if (!out) return fill;
  ScaleAlpha(out, Byte(run.color.a));
  SDL_Surface* both = SDL_CreateRGBSurfaceWithFormat(0, out->w, out->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (both) {
    SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(out, nullptr, both, nullptr);
    SDL_Rect at{(out->w - fill->w) / 2, (out->h - fill->h) / 2, fill->w, fill->h};
    SDL_BlitSurface(fill, nullptr, both, &at);
  }
  SDL_FreeSurface(out);
  SDL_FreeSurface(fill);
  return both;
}

int TextWidth(const TTextLibrary& ttf, TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || ttf.SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// The length of s cut back to a whole UTF-8 character at or before n bytes.
size_t Utf8Cut(const std::string& s, size_t n) {
  if (n >= s.size()) return s.size();
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return n;
}

// The longest start of a word that fits maxWidth (a word never wraps inside).
std::string FitWord(const TTextLibrary& ttf, TTF_Font* font, const std::string& word, int maxWidth) {
  size_t lo = 0, hi = word.size();
  while (lo < hi) {
    const size_t mid = Utf8Cut(word, lo + (hi - lo + 1) / 2);
    if (mid <= lo) break;
    if (TextWidth(ttf, font, word.substr(0, mid)) <= maxWidth)
      lo = mid;
    else
      hi = mid - 1;
  }
  return word.substr(0, Utf8Cut(word, lo));
}
}  // namespace

void LayOutText(const TTextKey& key, TLaidText& out) {
  out = TLaidText();
  TTF_Font* font = GetFont(key.font, key.size);
  if (!font) return;
  // A font opened means the text library is open.
  const TTextLibrary* lib = OpenedTextLibrary();
  if (!lib || key.text.empty()) return;
  const TTextLibrary& ttf = *lib;
  out.lineSkip = ttf.FontLineSkip(font);
  out.fontHeight = ttf.FontHeight(font);
  // Text from a script can be of any length: what is laid out is bounded.
  const std::string* text = &key.text;
  std::string cut;
  if (key.text.size() > kMaxLaidOutBytes) {
    cut = key.text.substr(0, Utf8Cut(key.text, kMaxLaidOutBytes));
    text = &cut;
    Log("TTextLayout: a text of %zu bytes is shown cut to its first %zu", key.text.size(), cut.size());
  }
  std::vector<TTextRun> runs = ParseTextMarkup(*text, key.color, key.flags & kTextPlain);

  // Words, spaces and line breaks, each with its run.
  std::vector<std::vector<Piece>> lines(1);
  std::vector<int> widths(1, 0);
  auto spaceOf = [](char c) { return c == ' ' || c == '\t'; };
  for (int ri = 0; ri < static_cast<int>(runs.size()); ++ri) {
    const std::string& t = runs[ri].text;
    size_t i = 0;
    while (i < t.size()) {
      if (t[i] == '\n') {
        lines.emplace_back();
        widths.push_back(0);
        ++i;
        continue;
      }
      if (t[i] == '\r') {
        ++i;
        continue;
      }
      size_t j = i;
      bool space = spaceOf(t[i]);
      while (j < t.size() && t[j] != '\n' && t[j] != '\r' && spaceOf(t[j]) == space) ++j;
      std::string piece = t.substr(i, j - i);
      i = j;
      int w = TextWidth(ttf, font, piece);
      if (w > kMaxLinePixels) {
        piece = FitWord(ttf, font, piece, kMaxLinePixels);
        w = TextWidth(ttf, font, piece);
      }
      if (space) {
        if (!lines.back().empty()) {
          lines.back().push_back({piece, ri});
          widths.back() += w;
        }
        continue;
      }
      if (key.width > 0 && !lines.back().empty() && widths.back() + w > key.width) {
        // Wrap: the spaces before the break go.
        while (!lines.back().empty() && spaceOf(lines.back().back().text[0])) lines.back().pop_back();
        lines.emplace_back();
        widths.push_back(0);
      }
      lines.back().push_back({piece, ri});
      widths.back() += w;
    }
  }

  for (auto& pieces : lines) {
    while (!pieces.empty() && spaceOf(pieces.back().text[0])) pieces.pop_back();
    TLaidLine line;
    // Same-run neighbours render as one segment.
    std::vector<Piece> segs;
    for (auto& p : pieces) {
      if (!segs.empty() && segs.back().run == p.run) segs.back().text += p.text;
      else segs.push_back(p);
    }
    int margin = 0;
    for (auto& s : segs) margin = std::max(margin, runs[s.run].outline);
    std::vector<SDL_Surface*> surfaces;
    int x = 0;
    std::vector<int> xs;
    for (auto& s : segs) {
      surfaces.push_back(RenderSegment(ttf, font, s.text, runs[s.run]));
      xs.push_back(x);
      x += TextWidth(ttf, font, s.text);
    }
    line.width = x;
    line.margin = margin;
    if (x > 0) {
      SDL_Surface* all =
          SDL_CreateRGBSurfaceWithFormat(0, x + 2 * margin, out.fontHeight + 2 * margin, 32, SDL_PIXELFORMAT_ARGB8888);
      if (all) {
        for (size_t k = 0; k < surfaces.size(); ++k) {
          if (!surfaces[k]) continue;
          int o = runs[segs[k].run].outline;
          SDL_Rect at{xs[k] + margin - o, margin - o, surfaces[k]->w, surfaces[k]->h};
          // Plain segments never overlap: copied as they are; outlines overlap their neighbours.
          SDL_SetSurfaceBlendMode(surfaces[k], o > 0 || margin > 0 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
          SDL_BlitSurface(surfaces[k], nullptr, all, &at);
        }
        line.surface.reset(all);
      }
    }
    for (SDL_Surface* s : surfaces)
      if (s) SDL_FreeSurface(s);
    out.lines.push_back(std::move(line));
  }
}

}  // namespace engine
