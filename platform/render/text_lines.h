#pragma once
// A text's lines, wrapped and rendered into surfaces: what a text layout needs
// from SDL_ttf.
#include <SDL.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

namespace engine {

// What a text's lines depend on.
struct TTextKey {
  std::string text;
  int width = 0;  // wrap width; 0 or less: no wrapping
  int flags = 0;
  std::string font;
  int size = 0;
  TFloatColor color;
  bool operator==(const TTextKey& o) const;
};

struct TLaidLine {
  struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  std::unique_ptr<SDL_Surface, FreeSurface> surface;  // ARGB32; null for an empty line
  int width = 0;                                       // text width without the outline margin
  int margin = 0;                                      // outline margin around the surface
};

// Bounds on what one text lays out, whatever a script passes: its bytes, and the
// width of one line (a word wider than that is cut there).
constexpr size_t kMaxLaidOutBytes = 64 * 1024;
constexpr int kMaxLinePixels = 4096;

struct TLaidText {
  int lineSkip = 0;
  int fontHeight = 0;
  std::vector<TLaidLine> lines;
};

// Wraps and renders; no lines when the font cannot be had (reported once).
void LayOutText(const TTextKey& key, TLaidText& out);

}  // namespace engine
