/*
 * Loads pictures from files or surfaces, or makes blank ones, and keeps their ARGB pixels in main
 * memory beside an SDL texture made on demand. Lock and CopyRect work on the memory copy, and
 * Upload passes changes on to an SDL texture that is still current. GetSDLTexture makes a new one
 * once the renderer's generation number has moved on. For textures drawn into on the GPU,
 * mGpuNewer says that the memory copy is out of date and must be read back before its contents are
 * used.
 */
#include "platform/render/texture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/render/image_decode.h"
#include "platform/render/image_prefetch.h"
#include "platform/render/image_library.h"
#include "platform/render/renderer.h"

namespace engine {

namespace {
// Built on first use, so a texture constructed during static initialisation already finds the
// list.
std::vector<TTexture*>& Live() {
  static std::vector<TTexture*> v;
  return v;
}
int g_failLocks = 0;

std::string StripOptions(const std::string& name) {
  size_t q = name.find('?');
  return q == std::string::npos ? name : name.substr(0, q);
}

bool HasImageExtension(const std::string& n) {
  size_t dot = n.rfind('.');
  size_t slash = n.find_last_of("/\\");
  // A dot counts only after the last slash: "v1.2/logo" has no extension, "v1.2/logo.png" has one.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  std::string ext = n.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp" || ext == ".tga" || ext == ".jp2";
}
}  // namespace

const std::vector<TTexture*>& TTexture::LiveTextures() { return Live(); }
void TTexture::FailNextLocks(int n) { g_failLocks = n; }

TTexture::TTexture(int width, int height, int formatFlags, bool renderTarget)
    : mWidth(width), mHeight(height), mFormat(formatFlags), mTarget(renderTarget) {
  Live().push_back(this);
  TRenderer* r = TRenderer::GetInstance();
  int max = r ? r->GetMaxTextureSize() : 16384;
  // Decided once, at construction, with 16384 as the limit while there is no renderer. Render
  // targets are left out because they cannot be drawn as tiles from memory; Create refuses one
  // that is too large instead.
  mCpuOnly = !renderTarget && (width > max || height > max);
}

TTexture::~TTexture() {
  ReleaseGPU();
  auto& v = Live();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

std::shared_ptr<TTexture> TTexture::Create(int width, int height, int formatFlags, bool renderTarget) {
  if (width <= 0 || height <= 0 || width > 32768 || height > 32768) {
    Log("TTexture::Create: bad size %dx%d", width, height);
    return nullptr;
  }
  auto t = std::make_shared<TTexture>(width, height, formatFlags, renderTarget);
  if (renderTarget) {
    TRenderer* r = TRenderer::GetInstance();
    if (r && (width > r->GetMaxTextureSize() || height > r->GetMaxTextureSize())) {
      Log("TTexture::Create: render target %dx%d is larger than the renderer allows", width, height);
      return nullptr;
    }
  } else {
    // Only ordinary textures get zeroed pixels here. A render target's buffer stays empty until
    // EnsureCpuCopy needs it, and GetSDLTexture reads that empty buffer as "start blank".
    t->mPixels.assign(static_cast<size_t>(width) * height, 0);
  }
  return t;
}

std::shared_ptr<TTexture> TTexture::FromSurface(SDL_Surface* s, int formatFlags) {
  if (!s) return nullptr;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!c) return nullptr;
  auto t = std::make_shared<TTexture>(c->w, c->h, formatFlags, false);
  t->mPixels.resize(static_cast<size_t>(c->w) * c->h);
  // Copied row by row because a surface's pitch may include padding, while mPixels has none: a row
  // of 3 pixels is 12 bytes here even if the surface keeps 16.
  for (int y = 0; y < c->h; ++y)
    std::memcpy(&t->mPixels[static_cast<size_t>(y) * c->w], static_cast<uint8_t*>(c->pixels) + static_cast<size_t>(y) * static_cast<size_t>(c->pitch),
                static_cast<size_t>(c->w) * 4);
  // The texture is drawn with alpha blending even when it has no alpha flag, so leftover alpha
  // values would show as transparency.
  if (!(formatFlags & kTextureHasAlpha))
    for (uint32_t& p : t->mPixels) p |= 0xff000000u;
  SDL_FreeSurface(c);
  return t;
}

std::string TTexture::FindImageFile(const std::string& rawName) {
  std::string name = StripOptions(rawName);
  std::replace(name.begin(), name.end(), '\\', '/');
  std::vector<std::string> tries;
  // A name with a known extension is tried as it stands first, but the suffixed names still
  // follow: "a.png" also tries "a.png.png" and "a.png.jpg". A name such as "a.gif" is tried only
  // with a suffix.
  if (HasImageExtension(name)) tries.push_back(name);
  tries.push_back(name + ".png");
  tries.push_back(name + ".jpg");
  for (const auto& n : tries) {
    if (n.size() > 4 && n.compare(n.size() - 4, 4, ".jp2") == 0) continue;  // no JPEG 2000 here
    if (FileExists(n)) return n;
  }
  return "";
}

std::shared_ptr<TTexture> TTexture::Load(const std::string& rawName, std::string* why) {
  std::string name = StripOptions(rawName);
  std::replace(name.begin(), name.end(), '\\', '/');
  std::string data, found = FindImageFile(name);
  // A picture decoded ahead on the job pool comes with its bytes and the decoder's answer.
  TPrefetchedImage ahead;
  // The prefetched result is asked for under the path FindImageFile settled on, not the caller's
  // name. If its read failed, found is cleared, so it ends in the same error branch as a failed
  // read here.
  const bool prefetched = !found.empty() && TakePrefetchedImage(found, ahead);
  if (prefetched) {
    data = std::move(ahead.bytes);
    if (!ahead.read) found.clear();
  } else if (!found.empty() && !ReadWholeFile(found, data)) {
    found.clear();
  }
  if (found.empty()) {
    if (why) *why = FileExists(name + ".jp2") ? "only a .jp2 file, which is not supported" : "no such image";
    return nullptr;
  }
  TDecodedImage direct;
  std::string failure;
  const TDecodeResult decoded = prefetched ? ahead.result : DecodeImageDirect(data, direct, failure);
  if (prefetched) {
    direct = std::move(ahead.image);
    failure = std::move(ahead.why);
  }
  switch (decoded) {
    case TDecodeResult::kDone: {
      // On success a non-empty failure text is only a remark from the decoder: it is logged and
      // the picture is still used.
      if (!failure.empty()) Log("TTexture::Load: %s: %s", found.c_str(), failure.c_str());
      auto t = std::make_shared<TTexture>(direct.width, direct.height, direct.alpha ? kTextureHasAlpha : 0, false);
      t->mPixels = std::move(direct.pixels);
      t->mName = found;
      return t;
    }
    case TDecodeResult::kFailed:
      if (why) *why = "cannot decode " + found + ": " + failure;
      return nullptr;
    // The direct decoder leaves this format to the image library, so the rest of the function
    // works from the same bytes in data.
    case TDecodeResult::kNotMine:
      break;
  }
  const TImageLibrary* img = OpenImageLibrary(failure);
  if (!img) {
    if (why) *why = "cannot decode " + found + ": " + failure;
    return nullptr;
  }
  const TImageKind kind = ImageKindOf(data, found);
  if (kind == TImageKind::kOther) {
    if (why) *why = "cannot decode " + found + ": not a PNG, JPEG, BMP or TGA picture";
    return nullptr;
  }
  // Checked on the encoded bytes before the library decodes them, so a picture whose declared size
  // is refused never gets a surface.
  if (!DeclaredSizeAllowed(data, kind, failure)) {
    if (why) *why = "cannot decode " + found + ": " + failure;
    return nullptr;
  }
  decltype(img->LoadPNG_RW) load = kind == TImageKind::kPng    ? img->LoadPNG_RW
                                   : kind == TImageKind::kJpeg ? img->LoadJPG_RW
                                   : kind == TImageKind::kBmp  ? img->LoadBMP_RW
                                                               : img->LoadTGA_RW;
  // SDL reads straight from data without copying it, so data must stay unchanged until the stream
  // is closed.
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  SDL_Surface* s = rw ? load(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!s) {
    if (why) *why = std::string("cannot decode ") + found + ": " + SDL_GetError();
    return nullptr;
  }
  bool alpha = s->format->Amask != 0 || SDL_HasColorKey(s);
  std::shared_ptr<TTexture> t;
  if (!SDL_HasColorKey(s) && !SDL_ISPIXELFORMAT_INDEXED(s->format->format)) {
    // Straight into our pixels: no second surface, no second copy. Without an
    // alpha channel the conversion makes every pixel opaque by itself.
    t = std::make_shared<TTexture>(s->w, s->h, alpha ? kTextureHasAlpha : 0, false);
    t->mPixels.resize(static_cast<size_t>(s->w) * s->h);
    if (SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888,
                          t->mPixels.data(), s->w * 4) != 0)
      t.reset();
  }
  // Palettes and colour keys go through SDL's surface conversion (the key becomes alpha).
  if (!t) t = FromSurface(s, alpha ? kTextureHasAlpha : 0);
  SDL_FreeSurface(s);
  if (!t) {
    if (why) *why = std::string("cannot convert ") + found + ": " + SDL_GetError();
    return nullptr;
  }
  t->mName = found;
  return t;
}

// On any failure mLocked stays as it was, so a refused second lock does not disturb the first. The
// pointer stays good until Unlock, since CopyRect refuses a locked texture and a second Lock is
// turned away before it reaches the buffer.
uint32_t* TTexture::Lock(int mode, int* pitchPixels) {
  if (g_failLocks > 0) {
    --g_failLocks;
    return nullptr;
  }
  if (mLocked || mode < 0 || mode > 2) return nullptr;
  // Discard mode skips the slow read back from the GPU, as the caller is going to overwrite the
  // pixels anyway.
  if (!EnsureCpuCopy(mode != kLockWriteDiscard)) return nullptr;
  mLocked = true;
  mLockMode = mode;
  if (pitchPixels) *pitchPixels = mWidth;
  return mPixels.data();
}

void TTexture::Unlock() {
  if (!mLocked) return;
  mLocked = false;
  if (mLockMode != kLockRead) Upload();
}

// Makes mPixels full size and, if the contents matter, current. When the read back fails mGpuNewer
// stays set, so a later call tries again rather than taking stale pixels for good ones.
bool TTexture::EnsureCpuCopy(bool keepContents) {
  size_t n = static_cast<size_t>(mWidth) * mHeight;
  bool fresh = mPixels.size() != n;
  if (fresh) mPixels.assign(n, 0);
  if (keepContents && mGpuNewer) {
    TRenderer* r = TRenderer::GetInstance();
    if (!r || !r->ReadTexture(*this, mPixels.data())) return false;
  }
  if (keepContents || fresh) mGpuNewer = false;
  return true;
}

void TTexture::Upload() {
  mGpuNewer = false;
  TRenderer* r = TRenderer::GetInstance();
  // Skipping loses nothing: mPixels keeps the change, and GetSDLTexture sends the whole buffer
  // when it makes the next SDL texture.
  if (!mSDL || !r || mGeneration != r->GetGeneration()) return;  // uploaded when next drawn
  if (mPixels.size() == static_cast<size_t>(mWidth) * mHeight)
    SDL_UpdateTexture(mSDL, nullptr, mPixels.data(), mWidth * 4);
}

SDL_Texture* TTexture::GetSDLTexture() {
  TRenderer* r = TRenderer::GetInstance();
  if (mCpuOnly || !r || !r->GetSDLRenderer()) return nullptr;
  // One creation attempt per renderer generation: a failure is remembered too and answered with
  // null. A handle from an older generation is simply overwritten below, as it went away with its
  // renderer.
  if (mGeneration == r->GetGeneration() && (mSDL || mCreateFailed)) return mSDL;
  mCreateFailed = false;
  mSDL = SDL_CreateTexture(r->GetSDLRenderer(), SDL_PIXELFORMAT_ARGB8888,
                           mTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, mWidth, mHeight);
  mGeneration = r->GetGeneration();
  if (!mSDL) {
    Log("TTexture: cannot create a %dx%d texture: %s", mWidth, mHeight, SDL_GetError());
    mCreateFailed = true;  // not again (nor the log line) until the renderer changes
    return nullptr;
  }
  SDL_SetTextureBlendMode(mSDL, SDL_BLENDMODE_BLEND);
  if (mPixels.size() == static_cast<size_t>(mWidth) * mHeight) {
    SDL_UpdateTexture(mSDL, nullptr, mPixels.data(), mWidth * 4);
  } else {
    // SDL leaves a new texture's contents undefined, so one without a memory copy is filled with
    // transparent black.
    std::vector<uint32_t> clear(static_cast<size_t>(mWidth) * mHeight, 0);
    SDL_UpdateTexture(mSDL, nullptr, clear.data(), mWidth * 4);
  }
  mGpuNewer = false;
  return mSDL;
}

void TTexture::ReleaseGPU() {
  TRenderer* r = TRenderer::GetInstance();
  // A handle of an older generation died with its renderer already.
  if (mSDL && r && mGeneration == r->GetGeneration()) SDL_DestroyTexture(mSDL);
  mSDL = nullptr;
}

void TTexture::Reupload() {
  if (mPixels.empty()) return;  // a render target without a CPU copy is re-made blank when next used
  GetSDLTexture();
}

// Both textures are brought up to date in memory first, because a target may hold pixels that so
// far exist only on the GPU. Copying a texture onto itself is refused, as is a locked one, whose
// pixels the lock's holder may be changing.
bool TTexture::CopyRect(TTexture& src, const TIntRect& srcRect, int dx, int dy) {
  if (&src == this || mLocked || src.mLocked) return false;
  if (!src.EnsureCpuCopy(true) || !EnsureCpuCopy(true)) return false;
  TIntRect s = srcRect.Intersect({0, 0, src.mWidth, src.mHeight});
  // Clip against the destination as well.
  int x0 = std::max(0, dx), y0 = std::max(0, dy);
  // With dx -5 and a source 20 wide, x0 is 0 and x1 is 15; the row then starts 5 pixels into the
  // source, so the cut-off part is skipped rather than shifted.
  int x1 = std::min(mWidth, dx + s.Width()), y1 = std::min(mHeight, dy + s.Height());
  for (int y = y0; y < y1; ++y) {
    const uint32_t* from = &src.mPixels[static_cast<size_t>(s.top + y - dy) * src.mWidth + (s.left + x0 - dx)];
    if (x1 > x0) std::memcpy(&mPixels[static_cast<size_t>(y) * mWidth + x0], from, static_cast<size_t>(x1 - x0) * 4);
  }
  // Sends the whole texture, not just the rectangle, so many small copies into one texture each
  // cost a full upload.
  Upload();
  return true;
}

}  // namespace engine
