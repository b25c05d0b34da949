#pragma once
// Font files for the text layouts: "fonts/NAME.mvec" -> setting "font.NAME" (a
// system path or a content file) -> "fonts/NAME.ttf" in the content -> DejaVu Sans.
#include <mutex>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kMaxFontSize = 400;  // pixels; larger sizes are drawn at this size

// The opened font for a name and pixel size (cached); null when no font at all
// could be opened (logged once per name).
TTF_Font* GetFont(const std::string& name, int size);
// The text worker's fonts. The main thread resolves the name (settings and
// content files are its own) and reads the file: "" where GetFont would report
// something. The worker then opens that file from memory, reporting and
// remembering nothing when it cannot (null: it leaves the text to the main thread).
std::string FontFileForWorker(const std::string& name);
TTF_Font* GetWorkerFont(const std::string& file, int size);
// The system font files the settings name ("font.*"), or the default font when
// none does: resolved as the text workers start, for the first to read ahead.
std::vector<std::string> FontFilesToReadAhead();
// The text worker, while it waits for its first text: reads those files into
// memory, where the main thread then finds them read.
void ReadFontFilesAhead(const std::vector<std::string>& files);
// Held while SDL_ttf starts or stops, or opens or closes a font, and for the cache.
std::recursive_mutex& FontLock();
// Held while a text is laid out in a font (a face at a size), so texts in
// different fonts are laid out at once by the main thread and the text workers.
std::mutex& FontUseLock(TTF_Font* font);
// The file a font name resolves to ("" when none).
std::string ResolveFontFile(const std::string& name);
// Starts and stops SDL_ttf (engine service hooks); closing drops every cached font.
void StartFonts();
void StopFonts();

}  // namespace engine
