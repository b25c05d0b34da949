#pragma once
// Font files for the text layouts: "fonts/NAME.mvec" -> setting "font.NAME" (a
// system path or a content file) -> "fonts/NAME.ttf" in the content -> DejaVu Sans.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kMaxFontSize = 400;  // pixels; larger sizes are drawn at this size

// The opened font for a name and pixel size (cached); null when no font at all
// could be opened (logged once per name).
TTF_Font* GetFont(const std::string& name, int size);
// The file a font name resolves to ("" when none).
std::string ResolveFontFile(const std::string& name);
// Stops SDL_ttf (an engine service hook; it starts with the first font wanted)
// and drops every cached font.
void StopFonts();

}  // namespace engine
