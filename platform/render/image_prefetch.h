#pragma once
// Picture files decoded on a few worker threads ahead of the TTexture::Load
// that will ask for them, so that a scene's sheets and backgrounds decode side
// by side while the main thread dumps the last room and runs the scripts.
// The bytes are read on the calling thread through the file system; the
// workers only run the PNG/JPEG decoder into plain pixel buffers (no Lua, no
// SDL). Load takes the result for its file and reports exactly what it would
// have reported decoding the file itself; results nobody takes are dropped
// without a word.
#include <cstddef>
#include <string>

#include "platform/render/image_decode.h"

namespace engine {

struct TPrefetchedImage {
  std::string file;   // as TTexture::FindImageFile named it
  std::string bytes;  // the whole file
  TDecodeResult result = TDecodeResult::kNotMine;
  TDecodedImage image;  // when result is kDone
  std::string why;      // kFailed: the reason; kDone: a note on damage read around, or empty
};

// Reads the file TTexture::Load would read for name and queues its decode.
// False (nothing queued) when there is no such file, it cannot be read (Load
// reports that itself) or it already waits to be taken.
bool PrefetchImage(const std::string& name);
// The sheet images an animation or atlas file names; answers how many were queued.
int PrefetchAnimationImages(const std::string& name);

// For TTexture::Load: the prefetched result for file, waiting while a worker
// decodes it, or decoding it here when no worker has started on it yet.
// False when file was not prefetched (or was dropped).
bool TakePrefetchedImage(const std::string& file, TPrefetchedImage& out);
// Whether file waits to be taken; how many do.
bool IsImagePrefetched(const std::string& file);
size_t PrefetchedImageCount();
// Waits until the workers have decoded everything queued (tests, to take finished results).
void FinishPrefetchedImages();
// Forgets every result not taken; a decode in progress finishes and is thrown away.
void DropPrefetchedImages();
// Drops everything and joins the workers (the renderer stops); a later
// prefetch starts them again.
void StopImagePrefetch();

}  // namespace engine
