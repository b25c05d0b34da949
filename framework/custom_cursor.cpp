/*
 * Shows the pointer as a sprite in a window sized to the root window, using a texture built from
 * the source image. SetCursorImage creates the window on demand, SetImage keeps the source and
 * calls Rebuild, and Draw puts the sprite where OnMouseMove last saw the pointer. The window is
 * found through its id, which CreateCustomCursor records and the destructor clears. A texture
 * reset runs SetImage again with the kept image and hotspot.
 */
#include "framework/custom_cursor.h"

#include "framework/asset_cache.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/render/render_scopes.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/window/window_manager.h"

namespace {

constexpr int kSmallCursor = 32;
constexpr uint32_t kRgbMask = 0x00ffffffu;
constexpr uint32_t kMagenta = 0x00ff00ffu;

// The window's id, so a pointer that outlived the window manager is never used.
uint32_t g_cursorId = 0;

bool IsMagenta(uint32_t argb) { return (argb & kRgbMask) == kMagenta; }
uint32_t Alpha(uint32_t argb) { return argb >> 24; }

}  // namespace

TCustomCursor* GetCustomCursor() {
  return g_cursorId ? static_cast<TCustomCursor*>(engine::TWindow::FromId(g_cursorId)) : nullptr;
}

TCustomCursor::TCustomCursor() { SetName("TCustomCursor"); }

TCustomCursor::~TCustomCursor() {
  // Only the window whose id is recorded clears it, so destroying another instance leaves the
  // current cursor reachable.
  if (g_cursorId == GetId()) g_cursorId = 0;
}

void TCustomCursor::SetImage(const std::shared_ptr<engine::TTexture>& image, engine::TPoint hotspot) {
  mSourceImage = image;
  mHotspot = hotspot;
  Rebuild();
  // The sprite is made once and kept. Later calls only swap its texture, because Rebuild may have
  // put a new object in mCursorTexture.
  if (!mSprite) mSprite = engine::TSprite::Create(1, mCursorTexture);
  mSprite->SetTexture(mCursorTexture);
  engine::TDrawParams& p = mSprite->GetDrawParams();
  // With the hotspot as origin, Draw can use the pointer position unchanged: for hotspot (1, 1)
  // and a pointer at (100, 50), the image's corner lands at (99, 49).
  p.origin = {static_cast<float>(mHotspot.x), static_cast<float>(mHotspot.y)};
  p.flags = engine::kDrawExplicit;
}

void TCustomCursor::Rebuild() {
  if (!mSourceImage) return;
  const int w = mSourceImage->GetWidth(), h = mSourceImage->GetHeight();
  int pitch = 0;
  // The pitch counts pixels, not bytes: with a pitch of 64, pixel (3, 2) is src[2 * 64 + 3], which
  // is src[131].
  const uint32_t* src = mSourceImage->Lock(engine::kLockRead, &pitch);
  if (!src) {
    engine::Log("Texturelock failed for TCustomCursor");
    return;
  }
  // Real transparency (any alpha below 255) means the alpha channel rules;
  // otherwise magenta is the transparent colour.
  bool useKey = true;
  // The first pixel with alpha below 255 ends both loops, the outer one through its test of
  // useKey. An image without an alpha channel skips the scan and stays keyed.
  if (mSourceImage->HasAlpha())
    for (int y = 0; y < h && useKey; ++y)
      for (int x = 0; x < w; ++x)
        if (Alpha(src[y * pitch + x]) != 255) {
          useKey = false;
          break;
        }
  auto visible = [&](uint32_t px) { return useKey ? !IsMagenta(px) : Alpha(px) != 0; };
  bool fits = true;
  // Size alone does not decide: a 64 x 64 image with nothing visible outside its top-left 32 x 32
  // square still gets the small texture, while one visible pixel at (32, 0) keeps it at 64 x 64.
  for (int y = 0; y < h && fits; ++y)
    for (int x = 0; x < w; ++x)
      if ((x >= kSmallCursor || y >= kSmallCursor) && visible(src[y * pitch + x])) {
        fits = false;
        break;
      }
  const int cw = fits ? kSmallCursor : w, ch = fits ? kSmallCursor : h;
  // A texture of the right size is refilled in place; a new one is created only when the size
  // changes.
  if (!mCursorTexture || mCursorTexture->GetWidth() != cw || mCursorTexture->GetHeight() != ch)
    mCursorTexture = engine::TTexture::Create(cw, ch, engine::kTextureHasAlpha, false);

  bool partial = false;
  int dpitch = 0;
  uint32_t* dst = mCursorTexture ? mCursorTexture->Lock(engine::kLockWriteDiscard, &dpitch) : nullptr;
  if (dst) {
    for (int y = 0; y < ch; ++y) {
      for (int x = 0; x < cw; ++x) {
        // Beyond a small image's edge there is no source: transparent.
        uint32_t px = (x < w && y < h) ? src[y * pitch + x] : 0;
        if (x < w && y < h) {
          // Keyed mode replaces the source alpha: 0x00123456 becomes 0xff123456, and 0xffff00ff
          // becomes 0x00ff00ff. The result is always 0 or 255, so only alpha mode can set partial.
          if (useKey)
            px = (px & kRgbMask) | (IsMagenta(px) ? 0u : 0xff000000u);
          else if (Alpha(px) != 0 && Alpha(px) != 255)
            partial = true;
        }
        dst[y * dpitch + x] = px;
      }
    }
    mCursorTexture->Unlock();
  }
  // The source stays locked until the copy is done, and is unlocked here even when the cursor
  // texture could not be created or locked.
  mSourceImage->Unlock();
  mHardwareCursor = mCursorTexture && mCursorTexture->HasAlpha() && cw == kSmallCursor && ch == kSmallCursor &&
                    !partial;
}

void TCustomCursor::OnNewParent() {
  if (engine::TWindowManager* wm = engine::TWindowManager::GetInstance())
    SetSize(wm->GetRootWindow()->GetWidth(), wm->GetRootWindow()->GetHeight());
}

bool TCustomCursor::OnMouseMove(engine::TPoint p) {
  if (engine::TWindowManager* wm = engine::TWindowManager::GetInstance())
    if (engine::TModalWindow* top = wm->GetTopModal()) top->AddMouseOverWindow(this);
  mMousePos = p;
  mPointerOutside = false;
  return false;
}

bool TCustomCursor::OnMouseLeave() {
  if (engine::TWindowManager* wm = engine::TWindowManager::GetInstance())
    if (engine::TModalWindow* top = wm->GetTopModal()) top->RemoveMouseOverWindow(this);
  mPointerOutside = true;
  return false;
}

void TCustomCursor::Draw() {
  // Drawn in the hardware-cursor case too: nothing else shows the pointer then.
  if (mPointerOutside || !mSprite) return;
  mSprite->GetDrawParams().SetPosition(static_cast<float>(mMousePos.x), static_cast<float>(mMousePos.y));
  engine::TBegin2d begin;
  if (!begin) return;
  engine::TDrawParams parent;
  mSprite->Draw(parent, -1);
}

bool TCustomCursorTextureListener::DoTask() {
  if (TCustomCursor* c = GetCustomCursor()) c->OnTexturesReset();
  return true;
}

void CreateCustomCursor() {
  if (GetCustomCursor()) return;
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  if (!wm) return;
  auto cursor = std::make_unique<TCustomCursor>();
  // The id and the raw listener pointer must be taken before the move below, which leaves cursor
  // empty.
  g_cursorId = cursor->GetId();
  wm->AddInputListener(cursor.get());
  wm->AddTopLevelWindow(std::move(cursor));
  engine::TPlatform* platform = engine::TPlatform::GetInstance();
  auto listener = std::make_unique<TCustomCursorTextureListener>();
  platform->AddTextureResetTask(listener.release(), true);  // the platform owns it from here
  platform->EnableCustomCursor(false);
}

void SetCursorImage(const std::shared_ptr<engine::TTexture>& image, engine::TPoint hotspot) {
  CreateCustomCursor();
  // Null is possible here: without a window manager CreateCustomCursor makes no window, and the
  // image is dropped.
  if (TCustomCursor* c = GetCustomCursor()) c->SetImage(image, hotspot);
}

void InstallStartupCursor() { SetCursorImage(tAssetCache::GetInstance().GetImage(kStartupCursorImage, ""), {1, 1}); }
