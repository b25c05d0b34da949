/*
 * Checks textures from file to screen: locking and its modes, finding and decoding pictures,
 * refusing bad ones, splitting large ones and surviving the loss of the renderer's copies. A
 * texture keeps its pixels in memory beside the copy that is drawn, so many tests write or read
 * through Lock and then look at a drawn frame to see that both agree. Picture files are written
 * into a temporary content folder and loaded by name. One test starts and stops the engine itself,
 * because its texture has to outlive the renderer; the others rely on the fixture.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/window/draw.h"
#include "platform/render_fixture.h"

using namespace engine;
using garvo_test::Near;

namespace {
struct TextureTest : garvo_test::RenderTest {
  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_TRUE(StartRender());
  }
  // Draws a texture with its top-left at (x, y).
  void Show(const std::shared_ptr<TTexture>& t, float x, float y) {
    auto s = TSprite::Create(0, t);
    // Without the explicit flag the sprite would be centred on the position. With it, the
    // untouched origin puts the top-left corner there.
    s->GetDrawParams().flags = kDrawExplicit;
    s->GetDrawParams().SetPosition(x, y);
    DrawFrame([&] { s->Draw(TDrawParams{}); });
  }
};

// Pixels with an even sum of x and y are blue, odd ones red. Direct neighbours always differ, so a
// copy that is one pixel off in a row or column shows. Pixel (0, 0) is blue.
uint32_t Checker(int x, int y) { return (x + y) % 2 ? 0xffff0000u : 0xff0000ffu; }
}  // namespace

TEST_F(TextureTest, LockModesKeepReadOrDiscard) {
  auto t = TTexture::Create(4, 2);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->GetFormatFlags(), kTextureHasAlpha);
  int pitch = 0;
  uint32_t* p = t->Lock(kLockWriteDiscard, &pitch);
  ASSERT_NE(p, nullptr);
  // The pitch is in pixels: 4 for a width of 4, not 16 bytes.
  EXPECT_EQ(pitch, 4);
  // Each pixel holds its own index, so p[5] is the pixel at (1, 1) and can be recognised later.
  for (int i = 0; i < 8; ++i) p[i] = 0xff000000u | i;
  EXPECT_EQ(t->Lock(kLockRead, &pitch), nullptr);  // already locked
  t->Unlock();

  // Read-write has to hand back the old pixels, unlike the discard mode used above, after which
  // the caller fills everything.
  p = t->Lock(kLockReadWrite, &pitch);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[5], 0xff000005u);  // contents kept
  p[5] = 0xffffffffu;
  t->Unlock();
  p = t->Lock(kLockRead, &pitch);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[5], 0xffffffffu);
  t->Unlock();
  // The written pixels reached the GPU copy too.
  Show(t, 10, 10);
  // Drawn at (10, 10), screen pixel (11, 11) is texel (1, 1), overwritten with white. Pixel (10,
  // 11) is texel (0, 1) with index 4, hence a blue of 4.
  EXPECT_TRUE(Near(Pixel(11, 11), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(Pixel(10, 11), {0, 0, 4, 255}));
}

TEST_F(TextureTest, ForcedLockFailureFailsOnlyTheNextLock) {
  auto t = TTexture::Create(2, 2);
  // Arms one failure, which the next Lock uses up. The Lock after it works again.
  TTexture::FailNextLocks(1);
  int pitch = 0;
  EXPECT_EQ(t->Lock(kLockRead, &pitch), nullptr);
  EXPECT_FALSE(t->IsLocked());
  t->Unlock();  // harmless
  EXPECT_NE(t->Lock(kLockRead, &pitch), nullptr);
  t->Unlock();
  // A width of zero gives no texture instead of an empty one.
  EXPECT_EQ(TTexture::Create(0, 5), nullptr);
}

TEST_F(TextureTest, LoadedImageKeepsItsCpuCopyAndTriesPngThenJpg) {
  WritePng("img/check.png", 3, 3, Checker);
  WriteJpg("img/photo.jpg", 4, 4, 0xff00ff00u);
  // White in the PNG and black in the JPEG, so the first pixel tells which of the two files was
  // read.
  WritePng("img/both.png", 2, 2, [](int, int) { return 0xffffffffu; });
  WriteJpg("img/both.jpg", 2, 2, 0xff000000u);
  struct Case {
    const char* name;
    int w;
    bool alpha;
    uint32_t firstPixel;
  } cases[] = {
      {"img/check", 3, true, 0xff0000ffu},
      {"img\\check?simple", 3, true, 0xff0000ffu},
      {"img/check.png", 3, true, 0xff0000ffu},
      {"img/both", 2, true, 0xffffffffu},  // ".png" before ".jpg"
  };
  // The second name has a backslash and a suffix after '?', and has to find the same file as the
  // first. A name that already carries its extension works too.
  for (const Case& c : cases) {
    auto t = TTexture::Load(c.name);
    ASSERT_TRUE(t) << c.name;
    EXPECT_EQ(t->GetWidth(), c.w) << c.name;
    EXPECT_EQ(t->HasAlpha(), c.alpha) << c.name;
    int pitch = 0;
    const uint32_t* p = t->Lock(kLockRead, &pitch);
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_EQ(p[0], c.firstPixel) << c.name;
    t->Unlock();
  }
  auto jpg = TTexture::Load("img/photo");
  ASSERT_TRUE(jpg);
  EXPECT_FALSE(jpg->HasAlpha());
  int pitch = 0;
  const uint32_t* p = jpg->Lock(kLockRead, &pitch);
  ASSERT_NE(p, nullptr);
  // JPEG is lossy, hence the tolerance of 8. The packed value holds alpha, red, green, blue from
  // the top byte down and is taken apart into the order Near compares.
  EXPECT_TRUE(Near({int(p[5] >> 16 & 255), int(p[5] >> 8 & 255), int(p[5] & 255), int(p[5] >> 24)}, {0, 255, 0, 255}, 8));
  jpg->Unlock();
}

TEST_F(TextureTest, MissingBrokenAndJpeg2000ImagesFailWithAReason) {
  content.Write("img/broken.png", "not a png at all");
  content.Write("img/only.jp2", "whatever");
  struct Case {
    const char* name;
    const char* reason;
  } cases[] = {{"img/none", "no such image"}, {"img/broken", "cannot decode img/broken.png"}, {"img/only", ".jp2"}};
  // Each case fails at another step: no file, a file that can't be decoded, and a kind that is not
  // read. The reason has to tell them apart.
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(TTexture::Load(c.name, &why), nullptr) << c.name;
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

TEST_F(TextureTest, ImageLargerThanTheRendererStaysCpuOnlyAndTilesCopyFromIt) {
  // The forced limit of 4 makes a small 6 x 5 picture too large in both directions, so no huge
  // file is needed.
  TRenderer::GetInstance()->SetMaxTextureSizeForTest(4);
  WritePng("img/big.png", 6, 5, Checker);
  auto big = TTexture::Load("img/big");
  ASSERT_TRUE(big);
  EXPECT_TRUE(big->NeedsSplit());
  // There is no copy to draw, but the pixels stay in memory, which is what CopyRect reads below.
  EXPECT_EQ(big->GetSDLTexture(), nullptr);
  auto tile = TTexture::Create(2, 4, big->GetFormatFlags());
  EXPECT_FALSE(tile->NeedsSplit());
  // Right and bottom are exclusive: columns 4 and 5 and rows 0 to 3 go to the tile's top-left
  // corner.
  ASSERT_TRUE(tile->CopyRect(*big, {4, 0, 6, 4}, 0, 0));
  TRenderer::GetInstance()->SetMaxTextureSizeForTest(0);
  int pitch = 0;
  const uint32_t* p = tile->Lock(kLockRead, &pitch);
  ASSERT_NE(p, nullptr);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(p[y * pitch + x], Checker(x + 4, y)) << x << "," << y;
  tile->Unlock();
  Show(tile, 0, 0);
  // The tile's x = 0 is column 4 of the picture: 4 + 0 is even, so blue, and the next one is red.
  EXPECT_TRUE(Near(Pixel(0, 0), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(Pixel(1, 0), {255, 0, 0, 255}));
}

TEST_F(TextureTest, TexturesSurviveATextureReset) {
  WritePng("img/check.png", 3, 3, Checker);
  auto loaded = TTexture::Load("img/check");
  auto made = TTexture::Create(2, 2);
  int pitch = 0;
  uint32_t* p = made->Lock(kLockWriteDiscard, &pitch);
  for (int i = 0; i < 4; ++i) p[i] = 0xff00ff00u;
  made->Unlock();
  // Draws once before the reset, so that this texture has a copy in the renderer to lose.
  Show(loaded, 0, 0);
  uint64_t before = TRenderer::GetInstance()->GetGeneration();
  TPlatform::GetInstance()->SimulateTextureReset();
  // One texture came from a file, the other was filled by hand and has no file to be read from
  // again. Both have to come back with their pixels.
  auto a = TSprite::Create(0, loaded), b = TSprite::Create(0, made);
  for (auto* s : {a.get(), b.get()}) s->GetDrawParams().flags = kDrawExplicit;
  b->GetDrawParams().SetPosition(10, 0);
  DrawFrame([&] {
    a->Draw(TDrawParams{});
    b->Draw(TDrawParams{});
  });
  // The generation changes with a reset, which tells copies made before it from those made after.
  EXPECT_NE(TRenderer::GetInstance()->GetGeneration(), before);
  EXPECT_NE(loaded->GetSDLTexture(), nullptr);
  EXPECT_TRUE(Near(Pixel(0, 0), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(Pixel(1, 0), {255, 0, 0, 255}));
  // Drawn at x = 10, this is the last pixel of the 2 x 2 texture filled by hand.
  EXPECT_TRUE(Near(Pixel(11, 1), {0, 255, 0, 255}));
}

TEST(TextureNoEngineTest, TexturesOutliveTheRendererAndReuploadOnTheNextRun) {
  garvo_test::TempDir content, user;
  // Declared outside the loop, so the same texture goes through both runs of the engine.
  std::shared_ptr<TTexture> kept;
  for (int run = 0; run < 2; ++run) {
    std::vector<std::string> args = {"garvo", "--headless", "--assets", content.str(), "--user", user.str()};
    std::vector<char*> argv;
    // argv points into the strings of args, so args has to stay alive and unchanged while argv is
    // in use.
    for (auto& a : args) argv.push_back(a.data());
    ASSERT_TRUE(PreInit(ParseCommandLine(static_cast<int>(argv.size()), argv.data())));
    ASSERT_TRUE(EngineStart({}));
    // Made in the first run only. In the second, the same object has to get a new copy in the new
    // renderer.
    if (!kept) {
      kept = TTexture::Create(1, 1);
      int pitch = 0;
      *kept->Lock(kLockWriteDiscard, &pitch) = 0xff123456u;
      kept->Unlock();
    }
    EXPECT_NE(kept->GetSDLTexture(), nullptr) << "run " << run;
    EngineStop();
    EXPECT_EQ(kept->GetSDLTexture(), nullptr);  // no renderer: nothing to draw with
  }
  int pitch = 0;
  // The pixels in memory can still be read after the engine has stopped, and are unchanged after
  // two runs.
  EXPECT_EQ(*kept->Lock(kLockRead, &pitch), 0xff123456u);
  kept->Unlock();
  kept.reset();  // after the renderer went: must not touch it
  ShutdownFileSystem();
}

// Pictures the direct decoder leaves alone still load, through SDL_image
// (opened on first use): palettes with a transparent entry, grey, CMYK JPEG.
TEST_F(TextureTest, OtherKindsOfPictureLoadThroughSdlImage) {
  struct Case {
    const char* fixture;
    int w, h;
    bool alpha;
  } cases[] = {{"palette_trns.png", 37, 23, true}, {"gray.png", 37, 23, false},
               {"cmyk.jpg", 64, 48, true}};  // SDL_image hands CMYK over with an alpha channel
  for (const Case& c : cases) {
    // The picture is copied into the content folder so that it goes through the same lookup as any
    // other.
    std::ifstream in(std::string(GARVO_TEST_DATA) + "/images/" + c.fixture, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // A missing fixture fails here, with its name, and not later as a picture that wouldn't load.
    ASSERT_FALSE(bytes.str().empty()) << c.fixture;
    content.Write(std::string("other/") + c.fixture, bytes.str());
    std::string why;
    auto t = TTexture::Load(std::string("other/") + c.fixture, &why);
    ASSERT_TRUE(t) << c.fixture << ": " << why;
    EXPECT_EQ(t->GetWidth(), c.w) << c.fixture;
    EXPECT_EQ(t->GetHeight(), c.h) << c.fixture;
    EXPECT_EQ(t->HasAlpha(), c.alpha) << c.fixture;
  }
}

// A picture is read by the loader of its own kind (PNG, JPEG, BMP, TGA by its name),
// never by a guess among every format SDL_image knows; a header that declares more
// than the largest picture is refused before anything is allocated for it.
TEST_F(TextureTest, PicturesAreReadByTheirOwnKindAndHugeHeadersAreRefused) {
  auto fixture = [](const char* name) {
    std::ifstream in(std::string(GARVO_TEST_DATA) + "/images/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  };
  // The fixture with other sizes in its header (and the header's checksum made right).
  auto resizedPng = [&](const char* name, uint32_t w, uint32_t h) {
    std::string png = fixture(name);
    // Width and height stand at bytes 16 and 20 of a PNG, highest byte first: 100000 is 0x000186a0
    // and goes in as 00 01 86 a0.
    for (int i = 0; i < 4; ++i) {
      png[16 + i] = static_cast<char>(w >> (24 - 8 * i));
      png[20 + i] = static_cast<char>(h >> (24 - 8 * i));
    }
    // The checksum covers the chunk's type and its 13 bytes of data, 17 from byte 12, and is
    // stored at byte 29. Were it left as it was, the file could be refused for a bad checksum and
    // not for its size.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    return png;
  };
  auto tga = [](uint16_t w, uint16_t h, size_t pixels) {
    std::string t(18, '\0');
    t[2] = 2;  // true colour, uncompressed
    // TGA sizes are two bytes each, low byte first, so 65535 is the most that a header can
    // declare.
    t[12] = static_cast<char>(w & 0xff), t[13] = static_cast<char>(w >> 8);
    t[14] = static_cast<char>(h & 0xff), t[15] = static_cast<char>(h >> 8);
    t[16] = 32, t[17] = 8 | 0x20;  // 32 bits, 8 of alpha, top row first
    return t + std::string(pixels * 4, '\x7f');
  };
  std::string bmp = "BM" + std::string(24, '\0');
  bmp[14] = 40;                                  // the usual header
  // BMP numbers are stored low byte first: 100000 is 0x000186a0. The height is negative for a
  // picture stored top-down, -100000 being 0xfffe7960, and has to be reported without its sign.
  bmp[18] = '\xa0', bmp[19] = '\x86', bmp[20] = 1;  // 100000 wide
  bmp[22] = '\x60', bmp[23] = '\x79', bmp[24] = '\xfe', bmp[25] = '\xff';  // 100000 high, top-down
  // SDL_image knows SVG as well, so a loader that guessed by content could accept this file
  // despite its name.
  content.Write("pic/vector.png", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"></svg>");
  content.Write("pic/palette_huge.png", resizedPng("palette.png", 100000, 100000));
  content.Write("pic/rgba_huge.png", resizedPng("rgba.png", 20000, 20000));
  // The header declares 65535 x 65535 but a single pixel follows, so the refusal has to come from
  // the header alone.
  content.Write("pic/huge.tga", tga(65535, 65535, 1));
  content.Write("pic/huge.bmp", bmp);
  // Six pixels for 2 x 3, a complete file. It proves that the hand-made header is a good one and
  // that huge.tga is refused for its size.
  content.Write("pic/small.tga", tga(2, 3, 6));
  struct Case {
    const char* name;
    const char* reason;  // null: it loads
  } cases[] = {
      {"pic/vector.png", "not a PNG, JPEG, BMP or TGA picture"},
      {"pic/palette_huge.png", "100000 x 100000 pixels, more than the largest picture"},
      {"pic/rgba_huge.png", "20000 x 20000 pixels"},
      {"pic/huge.tga", "65535 x 65535 pixels"},
      {"pic/huge.bmp", "100000 x 100000 pixels"},
      {"pic/small.tga", nullptr},
  };
  for (const Case& c : cases) {
    std::string why;
    auto t = TTexture::Load(c.name, &why);
    if (!c.reason) {
      ASSERT_TRUE(t) << c.name << ": " << why;
      EXPECT_EQ(t->GetWidth(), 2);
      EXPECT_EQ(t->GetHeight(), 3);
      continue;
    }
    EXPECT_FALSE(t) << c.name;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
  }
}

// A window picture without alpha drawn at full strength is copied, which shows
// exactly what blending it would; faded, with alpha of its own, or a render
// target, it blends. Either way the texture is left blending for other drawers.
TEST_F(TextureTest, WindowPicturesWithoutAlphaAreCopiedOnlyWhereBlendingShowsTheSame) {
  auto fill = [](TTexture& t, uint32_t argb) {
    int pitch = 0;
    uint32_t* p = t.Lock(kLockWriteDiscard, &pitch);
    ASSERT_NE(p, nullptr);
    // The pitch is in pixels, so height times pitch covers every row, with any padding at its end.
    for (int i = 0; i < t.GetHeight() * pitch; ++i) p[i] = argb;
    t.Unlock();
  };
  auto opaque = TTexture::Create(4, 4, 0);
  auto translucent = TTexture::Create(4, 4, kTextureHasAlpha);
  // Created without the alpha flag, yet its pixels are transparent, so the flag alone can't decide
  // whether copying is right.
  auto target = TTexture::Create(4, 4, 0, true);  // never drawn into: transparent
  ASSERT_TRUE(opaque && translucent && target);
  fill(*opaque, 0xff2040c0u);
  fill(*translucent, 0x80ff0000u);
  DrawFrame([&] {
    // The green underneath shows through wherever a picture is blended, and is replaced where one
    // is copied.
    WindowFillRect({0, 0, 40, 10}, {0, 1, 0, 1});
    // The same texture is drawn faded here and at full strength next, so the choice has to be made
    // for each draw and not once for the texture.
    WindowDrawTexture(*opaque, {10, 0, 14, 4}, 0.5f);
    WindowDrawTexture(*opaque, {0, 0, 4, 4});
    WindowDrawTexture(*translucent, {20, 0, 24, 4});
    WindowDrawTexture(*target, {30, 0, 34, 4});
  });
  // No tolerance: the copied pixels have to arrive exactly as they were filled in.
  EXPECT_TRUE(Near(Pixel(1, 1), {0x20, 0x40, 0xc0, 255}, 0));
  // Half of 2040c0 over half of the green: 32 / 2 = 16, (64 + 255) / 2 = 159 and 192 / 2 = 96.
  EXPECT_TRUE(Near(Pixel(11, 1), {16, 159, 96, 255}));
  // An alpha of 0x80 is 128 of 255, so red gets 128 and the green keeps 127.
  EXPECT_TRUE(Near(Pixel(21, 1), {128, 127, 0, 255}));
  // The empty target leaves the green as it was. A copy would have replaced it with the target's
  // transparent pixels.
  EXPECT_TRUE(Near(Pixel(31, 1), {0, 255, 0, 255}, 0));
  for (auto* t : {opaque.get(), translucent.get(), target.get()}) {
    // Starts as a value that the check below doesn't accept, so only an answer from SDL can pass.
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    ASSERT_EQ(SDL_GetTextureBlendMode(t->GetSDLTexture(), &mode), 0);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
  }
}
