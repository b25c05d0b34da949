// libFuzzer target: a movie ("movies/NAME.xml", an animation file whose first
// animation is the film) must play or be refused for any bytes, through the engine
// loop that draws it, and end on a click or Escape.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "platform/events.h"
#include "platform/fx/flash_host.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;

namespace {
fs::path gContent;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fs::path dir = garvo_fuzz::ScratchDir("movie");
  gContent = dir / "content";
  fs::create_directories(gContent / "movies");
  fs::create_directories(dir / "user");
  fs::copy_file(GARVO_FUZZ_DATA "/images/photo.jpg", gContent / "movies/f0.jpg");
  fs::copy_file(GARVO_FUZZ_DATA "/images/rgba.png", gContent / "movies/f1.png");
  garvo_fuzz::StartEngine(gContent, dir / "user");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  garvo_fuzz::WriteFile(gContent / "movies/fuzz.xml", data, size);
  engine::TFlashHost movie("fuzz");
  const int first = size > 0 ? data[0] % 4 : 0;
  if (!movie.Start(first, size > 1 ? data[1] & 1 : 1, 1)) {
    if (movie.IsPlaying() || movie.GetFrameIndex() != -1) __builtin_trap();  // refused: nothing plays
    return 0;
  }
  for (int i = 0; i < 6 && movie.IsPlaying(); ++i) {
    garvo_fuzz::Frame();  // the loop draws every playing movie
    movie.GetFrameIndex();
  }
  engine::TEvent click;
  click.type = engine::kEventLeftDown;
  if (movie.IsPlaying() && (!movie.HandleEvent(click) || movie.IsPlaying())) __builtin_trap();  // a click ends it
  garvo_fuzz::Frame();
  return 0;
}
