#pragma once
// TTexture: an image the renderer draws. Textures loaded from files keep a CPU
// copy (ARGB32), so any of them can be locked and re-uploaded after the renderer
// lost its textures. Images larger than the renderer's limit stay CPU-only and
// answer NeedsSplit() true; they are drawn through smaller tiles.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/pixel_buffer.h"
#include "platform/types.h"

struct SDL_Texture;
struct SDL_Surface;

namespace engine {

enum TextureFormatFlags : int { kTextureHasAlpha = 1 };
enum LockMode : int {
  kLockReadWrite = 0,     // contents kept, uploaded at unlock
  kLockRead = 1,          // nothing uploaded
  kLockWriteDiscard = 2,  // contents undefined, uploaded at unlock
};

class TTexture : public std::enable_shared_from_this<TTexture> {
 public:
  // A blank (transparent black) texture; renderTarget: it can be drawn into.
  static std::shared_ptr<TTexture> Create(int width, int height, int formatFlags = kTextureHasAlpha,
                                          bool renderTarget = false);
  // An image file from the content: "NAME" tries "NAME", "NAME.png", "NAME.jpg"
  // (".jp2" is noticed and skipped); "?options" are ignored. Null on failure,
  // with the reason in why (the caller logs).
  static std::shared_ptr<TTexture> Load(const std::string& name, std::string* why = nullptr);
  // The file Load would read for name; empty when there is none.
  static std::string FindImageFile(const std::string& name);
  // A copy of a surface (any format).
  static std::shared_ptr<TTexture> FromSurface(SDL_Surface* s, int formatFlags);

  TTexture(int width, int height, int formatFlags, bool renderTarget);
  ~TTexture();
  TTexture(const TTexture&) = delete;
  TTexture& operator=(const TTexture&) = delete;

  int GetWidth() const { return mWidth; }
  int GetHeight() const { return mHeight; }
  int GetFormatFlags() const { return mFormat; }
  bool HasAlpha() const { return mFormat & kTextureHasAlpha; }
  bool IsRenderTarget() const { return mTarget; }
  // Too large for the renderer: CPU-only, to be drawn as tiles.
  bool NeedsSplit() const { return mCpuOnly; }
  const std::string& GetName() const { return mName; }

  // Pixels (ARGB32, pitch in pixels) or null when the lock fails (already
  // locked, or the test hook). Unlock uploads unless the mode was read.
  uint32_t* Lock(int mode, int* pitchPixels);
  void Unlock();
  bool IsLocked() const { return mLocked; }

  // Copies a rectangle of src into this texture at (dx, dy), clipped to both.
  bool CopyRect(TTexture& src, const TIntRect& srcRect, int dx, int dy);

  // The SDL texture, (re-)created and uploaded when needed; null for CPU-only.
  SDL_Texture* GetSDLTexture();
  // Drops the SDL texture (the renderer goes away); the CPU copy stays.
  void ReleaseGPU();
  // Re-creates the SDL texture from the CPU copy now.
  void Reupload();
  // The GPU holds newer pixels than the CPU copy (drawn into as a target).
  void MarkGPUNewer() { mGpuNewer = true; }

  // Test hook: the next n locks fail.
  static void FailNextLocks(int n);
  // Every live texture (for the reset task).
  static const std::vector<TTexture*>& LiveTextures();

 private:
  bool EnsureCpuCopy(bool keepContents);
  void Upload();

  int mWidth;
  int mHeight;
  int mFormat;
  bool mTarget;
  bool mCpuOnly = false;
  std::string mName;
  TPixelBuffer mPixels;  // CPU copy (empty until needed for made textures)
  SDL_Texture* mSDL = nullptr;
  uint64_t mGeneration = 0;       // renderer generation mSDL belongs to
  bool mGpuNewer = false;
  bool mCreateFailed = false;     // SDL refused it in this generation
  bool mLocked = false;
  int mLockMode = 0;
};

}  // namespace engine
