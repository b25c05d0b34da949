#pragma once
// Picture files read and decoded on the job pool ahead of the TTexture::Load
// that will ask for them, so that a scene's sheets and backgrounds decode side
// by side while the main thread builds the room. The file is found on the
// calling thread; the job reads it and runs the PNG/JPEG decoder into plain
// pixel buffers (no Lua, no SDL, no log). Load takes the result for its file
// and reports exactly what it would have reported doing it all itself; results
// nobody takes are dropped without a word.
#include <cstddef>
#include <string>

#include "platform/render/image_decode.h"

namespace engine {

struct TPrefetchedImage {
  std::string file;   // as TTexture::FindImageFile named it
  bool read = false;  // the file's bytes could be read
  std::string bytes;  // the whole file
  TDecodeResult result = TDecodeResult::kNotMine;
  TDecodedImage image;  // when result is kDone
  std::string why;      // kFailed: the reason; kDone: a note on damage read around, or empty
};

// Queues the reading and decoding of the file TTexture::Load would read for
// name. False (nothing queued) when there is no such content file, it already
// waits to be taken, or the job pool is not running.
bool PrefetchImage(const std::string& name);
// The sheet images an animation or atlas file names; answers how many were queued.
int PrefetchAnimationImages(const std::string& name);

// For TTexture::Load: the prefetched result for file, waiting while the pool
// has it, or reading and decoding it here when the pool has not started on it.
// False when file was not prefetched (or was dropped).
bool TakePrefetchedImage(const std::string& file, TPrefetchedImage& out);
// Whether file waits to be taken; how many do.
bool IsImagePrefetched(const std::string& file);
size_t PrefetchedImageCount();
// Waits until the pool has decoded everything queued (tests, to take finished results).
void FinishPrefetchedImages();
// Forgets every result not taken; a decode in progress finishes and is thrown away.
void DropPrefetchedImages();

}  // namespace engine
