#include "platform/render/text_lines.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <mutex>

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
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      uint32_t p = row[x];
      uint32_t na = ((p >> 24) * a + 127) / 255;
      row[x] = (na << 24) | (p & 0xffffff);
    }
  }
  SDL_UnlockSurface(s);
}

// One styled segment as a surface (outline under the fill); null for nothing.
// outlined is the same face with the run's outline set (null: set it on font).
SDL_Surface* RenderSegment(const TTextLibrary& ttf, TTF_Font* font, TTF_Font* outlined, const std::string& text,
                           const TTextRun& run) {
  if (text.empty()) return nullptr;
  SDL_Color fg{Byte(run.color.r), Byte(run.color.g), Byte(run.color.b), 255};
  SDL_Surface* fill = ttf.RenderUTF8_Blended(font, text.c_str(), fg);
  if (!fill) return nullptr;
  ScaleAlpha(fill, Byte(run.color.a));
  if (run.outline <= 0) return fill;
  SDL_Color oc{Byte(run.outlineColor.r), Byte(run.outlineColor.g), Byte(run.outlineColor.b), 255};
  SDL_Surface* out = nullptr;
  if (outlined) {
    out = ttf.RenderUTF8_Blended(outlined, text.c_str(), oc);
  } else {
    ttf.SetFontOutline(font, run.outline);
    out = ttf.RenderUTF8_Blended(font, text.c_str(), oc);
    ttf.SetFontOutline(font, 0);
  }
  if (!out) return fill;
  ScaleAlpha(out, Byte(run.color.a));
  SDL_Surface* both = SDL_CreateRGBSurfaceWithFormat(0, out->w, out->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (both) {
    SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(out, nullptr, both, nullptr);
    SDL_Rect at{run.outline, run.outline, fill->w, fill->h};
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
}  // namespace

bool LayOutText(const TTextKey& key, TLaidText& out, const std::string& workerFontFile) {
  out = TLaidText();
  const bool quiet = !workerFontFile.empty();
  bool gaveUp = false;
  auto fontOf = [&](int outline) {
    TTF_Font* f = quiet ? GetWorkerFont(workerFontFile, key.size, outline) : GetFont(key.font, key.size, outline);
    if (!f && quiet) gaveUp = true;
    return f;
  };
  TTF_Font* font = fontOf(0);
  // A font opened means the text library is open.
  const TTextLibrary* lib = OpenedTextLibrary();
  if (!font || !lib || key.text.empty()) return !gaveUp;
  std::lock_guard<std::mutex> use(FontUseLock(font));
  const TTextLibrary& ttf = *lib;
  out.lineSkip = ttf.FontLineSkip(font);
  out.fontHeight = ttf.FontHeight(font);
  std::vector<TTextRun> runs = ParseTextMarkup(key.text, key.color, key.flags & kTextPlain);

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
      int o = runs[s.run].outline;
      TTF_Font* outlined = o > 0 ? fontOf(o) : nullptr;
      if (gaveUp) break;
      surfaces.push_back(RenderSegment(ttf, font, outlined, s.text, runs[s.run]));
      xs.push_back(x);
      x += TextWidth(ttf, font, s.text);
    }
    line.width = x;
    line.margin = margin;
    if (x > 0 && !gaveUp) {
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
    if (gaveUp) return false;
    out.lines.push_back(std::move(line));
  }
  return true;
}

}  // namespace engine
