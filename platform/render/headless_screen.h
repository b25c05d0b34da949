#pragma once
// The headless screen (800 x 600 ARGB32) with its pixels zeroed ahead on a
// thread of its own while the files and SDL start: 1.9 MB of fresh pages that
// the main thread would otherwise fault in one by one when SDL clears them.
struct SDL_Surface;

namespace engine {

// Starts zeroing the pixels (once until they are taken).
void PrepareHeadlessScreen();
// A zeroed screen surface: over the prepared pixels (waiting for them), or
// SDL's own when none were prepared or they could not be had. Null when SDL
// cannot make one either.
SDL_Surface* TakeHeadlessScreen();
// Frees a surface TakeHeadlessScreen made, and its pixels.
void FreeHeadlessScreen(SDL_Surface* screen);

}  // namespace engine
