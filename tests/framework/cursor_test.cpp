// The game's own pointer: how an image becomes the cursor texture, where the
// hotspot lands, when the cursor hides, and how the registry selects cursors.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/custom_cursor.h"
#include "framework/cursor_registry.h"
#include "framework/game_window_fixture.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/render/texture.h"
#include "platform/window/window_manager.h"

namespace {

using garvo_test::Near;

// Pixels are 0xAARRGGBB, so magenta here is fully opaque and only becomes clear when the cursor
// code keys it out.
constexpr uint32_t kMagenta = 0xffff00ffu;
constexpr uint32_t kRed = 0xffff0000u;
constexpr uint32_t kClear = 0x00000000u;

// Builds a texture by asking fn for the colour of each pixel. The pitch indexes a uint32_t
// pointer, so it counts pixels, not bytes, and may differ from w; stepping rows by w instead could
// skew the image.
std::shared_ptr<engine::TTexture> Image(int w, int h, int format, const std::function<uint32_t(int, int)>& fn) {
  auto t = engine::TTexture::Create(w, h, format, false);
  int pitch = 0;
  uint32_t* px = t->Lock(engine::kLockWriteDiscard, &pitch);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[y * pitch + x] = fn(x, y);
  t->Unlock();
  return t;
}

// A lock that gives no pixels returns 0xdeadbeef, a value no test here expects, so the failure
// shows up as a mismatch instead of a crash.
uint32_t PixelOf(engine::TTexture& t, int x, int y) {
  int pitch = 0;
  uint32_t* px = t.Lock(engine::kLockRead, &pitch);
  uint32_t v = px ? px[y * pitch + x] : 0xdeadbeefu;
  t.Unlock();
  return v;
}

class CursorTest : public garvo_test::GameWindowTest {
 protected:
  // Looked up on each call and not kept, because no cursor exists after StartGame until an image
  // is set or the startup cursor is installed.
  TCustomCursor* Cursor() { return GetCustomCursor(); }
};

TEST_F(CursorTest, SizeTransparencyAndHardwareRules) {
  ASSERT_TRUE(StartGame());
  // The rows pin down two rules. The texture is 32 x 32 when everything visible fits in that
  // square, else it keeps the image's size: a pixel at column 32 is the first one outside.
  // Hardware needs that small size and alpha that is either 0 or 255, so a single 0x80 pixel turns
  // it off. Magenta is keyed out only if the image has no alpha channel or an entirely opaque one.
  struct Case {
    const char* what;
    int w, h, format;
    std::function<uint32_t(int, int)> fn;
    int size;
    bool hardware;
    int probeX, probeY;
    uint32_t probeAlpha;  // of the cursor texture at the probe
  } cases[] = {
      {"visible part in the top-left square", 64, 64, 1, [](int x, int y) { return x < 10 && y < 10 ? kRed : kClear; },
       32, true, 5, 5, 255},
      {"one visible pixel at column 32", 64, 64, 1,
       [](int x, int y) { return (x < 10 && y < 10) || (x == 32 && y == 5) ? kRed : kClear; }, 64, false, 32, 5, 255},
      {"no alpha channel: magenta is clear", 40, 40, 0, [](int x, int y) { return x == 3 && y == 3 ? kRed : kMagenta; },
       32, true, 0, 0, 0},
      {"opaque alpha channel is keyed too", 40, 40, 1, [](int x, int y) { return x == 3 && y == 3 ? kRed : kMagenta; },
       32, true, 3, 3, 255},
      {"one clear pixel: alpha rules, magenta stays", 40, 40, 1,
       [](int x, int y) { return x == 0 && y == 0 ? kClear : kMagenta; }, 40, false, 20, 20, 255},
      {"one half-clear pixel", 32, 32, 1, [](int x, int y) { return x == 1 && y == 1 ? 0x80ff0000u : (x < 4 ? kRed : kClear); },
       32, false, 1, 1, 0x80},
      {"small image: the rest is clear", 16, 8, 1, [](int x, int) { return x < 2 ? kClear : kRed; }, 32, true, 20, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetCursorImage(Image(c.w, c.h, c.format, c.fn), {1, 1});
    TCustomCursor* cur = Cursor();
    ASSERT_NE(cur, nullptr);
    ASSERT_NE(cur->GetCursorTexture(), nullptr);
    EXPECT_EQ(cur->GetCursorTexture()->GetWidth(), c.size);
    EXPECT_EQ(cur->GetCursorTexture()->GetHeight(), c.size);
    EXPECT_EQ(cur->IsHardwareCursor(), c.hardware);
    // The shift drops the colour and leaves alpha, so a half-clear pixel 0x80ff0000 compares as
    // 0x80.
    EXPECT_EQ(PixelOf(*cur->GetCursorTexture(), c.probeX, c.probeY) >> 24, c.probeAlpha);
  }
  EXPECT_EQ(Cursor()->GetName(), "TCustomCursor");
}

TEST_F(CursorTest, StartupCursorIsMadeOnceOverEverythingAndTheSystemPointerGoes) {
  WritePng("cursor/cursor.png", 32, 32, [](int x, int y) { return x < 8 && y < 8 ? kRed : kMagenta; });
  ASSERT_TRUE(StartGame());
  EXPECT_EQ(Cursor(), nullptr);
  InstallStartupCursor();
  TCustomCursor* c = Cursor();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetHotspot(), (engine::TPoint{1, 1}));
  EXPECT_EQ(c->GetWidth(), 800);  // covers the screen
  EXPECT_EQ(c->GetHeight(), 600);
  EXPECT_FALSE(engine::TPlatform::GetInstance()->IsCustomCursorEnabled());
  CreateCustomCursor();
  // Creating again and setting an image must both keep the existing object. The image passed is
  // the cursor's own current texture, so source and old result are the same here.
  SetCursorImage(c->GetCursorTexture(), {2, 2});
  EXPECT_EQ(Cursor(), c);  // never a second one
  // An input listener: it hears moves even when a window above takes them.
  auto m = std::make_unique<engine::TModalWindow>();
  // Sized to the whole 800 x 600 screen so that the move to (10, 20) falls on the modal and not
  // beside it.
  m->SetSize(800, 600);
  wm->PushModal(std::move(m));
  Move(10, 20);
  EXPECT_EQ(c->GetMousePos(), (engine::TPoint{10, 20}));
}

TEST_F(CursorTest, LockFailureKeepsTheOldCursorAndSaysSo) {
  ASSERT_TRUE(StartGame());
  SetCursorImage(Image(8, 8, 1, [](int, int) { return kRed; }), {0, 0});
  // Both the texture and one of its pixels are kept, since a failed change could leave the pointer
  // equal but the contents altered.
  auto before = Cursor()->GetCursorTexture();
  uint32_t pixel = PixelOf(*before, 2, 2);
  // Emptied so that the message found below can only come from this attempt.
  engine::ClearRecentLog();
  auto green = Image(64, 64, 1, [](int, int) { return 0xff00ff00u; });
  // Armed only after green is built. Image locks a texture as well and would otherwise use up the
  // single failure before SetCursorImage runs.
  engine::TTexture::FailNextLocks(1);
  SetCursorImage(green, {0, 0});
  EXPECT_TRUE(engine::RecentLogContains("Texturelock failed for TCustomCursor"));
  EXPECT_EQ(Cursor()->GetCursorTexture(), before);
  EXPECT_EQ(PixelOf(*before, 2, 2), pixel);
}

TEST_F(CursorTest, HotspotPixelLandsOnThePointerAndLeavingHidesIt) {
  ASSERT_TRUE(StartGame());
  // Red with one green pixel at the hotspot (5, 7); a clear rim around the red.
  SetCursorImage(Image(16, 16, 1,
                       [](int x, int y) {
                         if (x == 5 && y == 7) return 0xff00ff00u;
                         return x < 12 && y < 12 ? kRed : kClear;
                       }),
                 {5, 7});
  // An empty function means one plain frame with nothing drawn on top of the windows.
  DrawWith({});
  EXPECT_TRUE(Near(Pixel(200, 150), {0, 0, 0, 255}));  // never moved onto the window: hidden
  Move(200, 150);
  DrawWith({});
  EXPECT_TRUE(Near(Pixel(200, 150), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(Pixel(199, 150), {255, 0, 0, 255}));
  // The image starts at the pointer minus the hotspot: 200 - 5 = 195 and 150 - 7 = 143. One column
  // further left is outside the image and shows the black background.
  EXPECT_TRUE(Near(Pixel(195, 143), {255, 0, 0, 255}));  // the image's top-left
  EXPECT_TRUE(Near(Pixel(194, 143), {0, 0, 0, 255}));
  EXPECT_TRUE(Cursor()->IsHardwareCursor());  // drawn all the same

  engine::TEvent leave;
  leave.type = engine::kEventMouseLeave;
  wm->HandleEvent(leave);
  DrawWith({});
  EXPECT_TRUE(Near(Pixel(200, 150), {0, 0, 0, 255}));
  // After a leave, the next move alone must bring the cursor back, with the hotspot pixel at the
  // new position.
  Move(300, 300);
  DrawWith({});
  EXPECT_TRUE(Near(Pixel(300, 300), {0, 255, 0, 255}));
}

TEST_F(CursorTest, ModalPushedAboveHidesTheCursorUntilTheNextMove) {
  ASSERT_TRUE(StartGame());
  SetCursorImage(Image(8, 8, 1, [](int, int) { return kRed; }), {0, 0});
  Move(100, 100);
  // Checked before the push, so that the change to outside below can be put down to the modal.
  EXPECT_FALSE(Cursor()->IsPointerOutside());
  auto m = std::make_unique<engine::TModalWindow>();
  wm->PushModal(std::move(m));  // the layer below hears a mouse-leave
  EXPECT_TRUE(Cursor()->IsPointerOutside());
  Move(101, 100);
  EXPECT_FALSE(Cursor()->IsPointerOutside());
  EXPECT_EQ(Cursor()->GetMousePos(), (engine::TPoint{101, 100}));
}

TEST_F(CursorTest, TextureResetRebuildsFromTheSourceImage) {
  ASSERT_TRUE(StartGame());
  auto source = Image(8, 8, 1, [](int, int) { return kRed; });
  SetCursorImage(source, {0, 0});
  EXPECT_EQ(PixelOf(*Cursor()->GetCursorTexture(), 1, 1), kRed);
  int pitch = 0;
  uint32_t* px = source->Lock(engine::kLockReadWrite, &pitch);
  // The source is edited in place after the cursor texture was made from it, and SetCursorImage is
  // not called again. Blue can therefore reach the cursor only if the reset reads the source a
  // second time; a copy kept from the first build would still be red.
  px[1 * pitch + 1] = 0xff0000ffu;
  source->Unlock();
  engine::TPlatform::GetInstance()->SimulateTextureReset();
  // A frame runs between the reset and the check, so the rebuild may happen in either.
  ASSERT_TRUE(Frames(1));
  EXPECT_EQ(PixelOf(*Cursor()->GetCursorTexture(), 1, 1), 0xff0000ffu);
}

TEST_F(CursorTest, RegistryAppliesAnEntryOnlyWhenTheNameChanges) {
  WritePng("cur/arrow.png", 8, 8, [](int, int) { return kRed; });
  WritePng("cur/hand.png", 8, 8, [](int, int) { return 0xff0000ffu; });
  ASSERT_TRUE(StartGame());
  tCursorRegistry& reg = tCursorRegistry::GetInstance();
  reg.AddCursor("cursor", "cur/arrow", {1.9f, 2.9f});
  reg.AddCursor("hand", "cur/hand", {0, 0});
  reg.AddCursor("broken", "cur/none", {0, 0});
  EXPECT_TRUE(reg.HasCursor("hand"));
  EXPECT_FALSE(reg.HasCursor("foot"));

  reg.SetCursor("cursor");
  // Selecting the current name again is no change, so the count stays at 1.
  reg.SetCursor("cursor");
  EXPECT_EQ(reg.GetApplyCount(), 1);
  EXPECT_EQ(Cursor()->GetHotspot(), (engine::TPoint{1, 2}));  // truncated
  reg.SetCursor("foot");  // unregistered: only the name changes
  EXPECT_EQ(reg.GetCurrentName(), "foot");
  EXPECT_EQ(reg.GetApplyCount(), 1);
  // An unregistered name still replaced the current one, so going back to "cursor" counts as a
  // change and applies the entry again, giving 2.
  reg.SetCursor("cursor");
  EXPECT_EQ(reg.GetApplyCount(), 2);

  reg.AddCursor("cursor", "cur/hand", {0, 0});  // replaced while selected: nothing changes yet
  EXPECT_EQ(PixelOf(*Cursor()->GetCursorTexture(), 1, 1), kRed);
  // Selecting "cursor" directly would be ignored, as it is already current. Going by way of "hand"
  // makes the name change twice, and the second change picks up the replaced entry.
  reg.SetCursor("hand");
  reg.SetCursor("cursor");
  EXPECT_EQ(PixelOf(*Cursor()->GetCursorTexture(), 1, 1), 0xff0000ffu);

  int applied = reg.GetApplyCount();
  reg.SetCursor("broken");  // cannot load: the cursor stays as it was
  // The entry exists but has no texture, so it is not counted as applied, even though its name
  // becomes the current one.
  EXPECT_EQ(reg.GetApplyCount(), applied);
  EXPECT_EQ(PixelOf(*Cursor()->GetCursorTexture(), 1, 1), 0xff0000ffu);
  EXPECT_EQ(reg.Find("broken")->texture, nullptr);

  reg.Clear();
  EXPECT_FALSE(reg.HasCursor("cursor"));
  EXPECT_EQ(reg.GetCurrentName(), "broken");  // the name stays
}

}  // namespace
