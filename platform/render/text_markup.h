#pragma once
// The markup of content strings, split into styled runs.
#include <string>
#include <vector>

#include "platform/types.h"

namespace engine {

// Wider outlines are drawn this wide: each pixel of an outline looks at a disc
// of its width, so a mistyped size must not make a text take seconds.
constexpr int kMaxTextOutline = 16;

struct TTextRun {
  std::string text;  // may hold '\n'
  TFloatColor color;
  int outline = 0;   // outline width in pixels, 0 = none
  TFloatColor outlineColor{0, 0, 0, 1};
};

// Splits text into runs; with plain set, the whole text is one run in the base colour.
std::vector<TTextRun> ParseTextMarkup(const std::string& text, const TFloatColor& base, bool plain);

}  // namespace engine
