// The direct PNG and JPEG decoder against SDL_image (converted to ARGB32 as a
// texture made from a surface is): the same pixels, the same alpha flag, on every kind
// of fixture and on every image the demo ships; damaged files fail alike.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/image_decode.h"

namespace fs = std::filesystem;
using engine::TDecodeResult;
using engine::TDecodedImage;

namespace {

std::string ReadAll(const fs::path& p) {
  // Binary mode keeps line-end bytes as they are. A file that cannot be opened gives an empty
  // string, not an error.
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The pixels are packed row after row with no padding, so they compare index by index. When ok is
// false the rest is not to be used.
struct Reference {
  bool ok = false;
  int width = 0, height = 0;
  bool alpha = false;
  std::vector<uint32_t> pixels;
};

// What SDL_image gives, converted to ARGB32 as TTexture::FromSurface converts it.
Reference ViaSdlImage(const std::string& bytes) {
  Reference r;
  // The final 1 has SDL_image close the stream, on failure as well.
  SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!s) return r;
  // Alpha has to be read before the conversion, since an ARGB8888 surface has an alpha mask
  // whatever the source had.
  r.alpha = s->format->Amask != 0 || SDL_HasColorKey(s);
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!c) return r;
  r.ok = true;
  r.width = c->w;
  r.height = c->h;
  for (int y = 0; y < c->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch);
    // A source without alpha is made opaque, so 0x00123456 becomes 0xff123456.
    for (int x = 0; x < c->w; ++x) r.pixels.push_back(r.alpha ? row[x] : row[x] | 0xff000000u);
  }
  SDL_FreeSurface(c);
  return r;
}

// Direct decode, or (when it is not ours) nothing; compared with the reference.
void ExpectSameAsSdlImage(const std::string& what, const std::string& bytes, TDecodeResult expected) {
  // Adds the file's name to each failure below, as the callers run this in a loop.
  SCOPED_TRACE(what);
  TDecodedImage img;
  std::string why;
  TDecodeResult got = engine::DecodeImageDirect(bytes, img, why);
  // Compared as ints so that a failure prints readable numbers. A failed ASSERT leaves only this
  // helper, and the caller's loop goes on to the next file.
  ASSERT_EQ(static_cast<int>(got), static_cast<int>(expected)) << why;
  Reference ref = ViaSdlImage(bytes);
  // An image left to SDL_image has no direct pixels to compare, so the check of the result above
  // is the whole test.
  if (got == TDecodeResult::kNotMine) return;
  if (got == TDecodeResult::kFailed) {
    EXPECT_FALSE(ref.ok) << "SDL_image decodes what we refuse";
    EXPECT_FALSE(why.empty());
    return;
  }
  ASSERT_TRUE(ref.ok) << "SDL_image refuses what we decode";
  ASSERT_EQ(img.width, ref.width);
  ASSERT_EQ(img.height, ref.height);
  EXPECT_EQ(img.alpha, ref.alpha);
  // The loop below indexes both vectors by the reference's size, so this must stop the test when
  // they differ.
  ASSERT_EQ(img.pixels.size(), ref.pixels.size());
  // Counts all differences but keeps the first index: pixels 5 and 9 differing give differ 2 and
  // first 5.
  size_t differ = 0, first = 0;
  for (size_t i = 0; i < ref.pixels.size(); ++i)
    if (img.pixels[i] != ref.pixels[i] && differ++ == 0) first = i;
  // The message is built only on failure, so pixels[first] is not read when there was no
  // difference.
  EXPECT_EQ(differ, 0u) << "first at pixel " << first << ": " << std::hex << img.pixels[first] << " vs "
                        << ref.pixels[first];
}

class ImageDecodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No subsystem is needed to load and convert surfaces in memory.
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  }
  void TearDown() override { IMG_Quit(); }
  static std::string Fixture(const std::string& name) {
    return ReadAll(fs::path(GARVO_TEST_DATA) / "images" / name);
  }
};

TEST_F(ImageDecodeTest, EveryKindOfFixtureDecodesAsSdlImageDoes) {
  // The expected result is spelled out for each file, so an image that quietly falls back to
  // SDL_image fails the test.
  const std::pair<const char*, TDecodeResult> cases[] = {
      {"rgba.png", TDecodeResult::kDone},         {"rgba_interlaced.png", TDecodeResult::kDone},
      {"rgb.png", TDecodeResult::kDone},          {"photo.jpg", TDecodeResult::kDone},
      {"photo444.jpg", TDecodeResult::kDone},     {"progressive.jpg", TDecodeResult::kDone},
      // Left to SDL_image: palettes, grey, 16-bit, transparency chunks, CMYK.
      {"rgb_trns.png", TDecodeResult::kNotMine},  {"palette.png", TDecodeResult::kNotMine},
      {"palette_trns.png", TDecodeResult::kNotMine}, {"gray.png", TDecodeResult::kNotMine},
      {"gray_alpha.png", TDecodeResult::kNotMine}, {"gray16.png", TDecodeResult::kNotMine},
      {"gray.jpg", TDecodeResult::kNotMine},      {"cmyk.jpg", TDecodeResult::kNotMine},
  };
  for (const auto& [name, expected] : cases) {
    std::string bytes = Fixture(name);
    // The decoder answers an empty string with kNotMine, so a missing fixture would otherwise pass
    // as one of the files left to SDL_image.
    ASSERT_FALSE(bytes.empty()) << name;
    ExpectSameAsSdlImage(name, bytes, expected);
  }
  TDecodedImage img;
  std::string why;
  EXPECT_EQ(engine::DecodeImageDirect("BM not an image we know", img, why), TDecodeResult::kNotMine);
  EXPECT_EQ(engine::DecodeImageDirect("", img, why), TDecodeResult::kNotMine);
}

TEST_F(ImageDecodeTest, EveryDemoImageDecodesAsSdlImageDoes) {
  int done = 0;
  for (const auto& e : fs::recursive_directory_iterator(GARVO_DEFAULT_ASSETS)) {
    const std::string ext = e.path().extension().string();
    // The extension is compared as written, so a name ending in .PNG is passed over.
    if (!e.is_regular_file() || (ext != ".png" && ext != ".jpg")) continue;
    std::string bytes = ReadAll(e.path());
    TDecodedImage probe;
    std::string why;
    // This first decode finds out which path the file takes. The helper then decodes again,
    // expects the same answer and compares the pixels.
    TDecodeResult kind = engine::DecodeImageDirect(bytes, probe, why);
    ASSERT_NE(static_cast<int>(kind), static_cast<int>(TDecodeResult::kFailed)) << e.path() << ": " << why;
    ExpectSameAsSdlImage(e.path().string(), bytes, kind);
    done += kind == TDecodeResult::kDone;
  }
  // Without a minimum, an empty folder or a decoder that declined every file would pass.
  EXPECT_GT(done, 20) << "the demo's images should nearly all take the direct path";
}

TEST_F(ImageDecodeTest, DamagedFilesFailOrDecodeAsSdlImageDoes) {
  const std::string png = Fixture("rgba.png"), jpg = Fixture("photo.jpg");
  std::string flippedPng = png, flippedJpg = jpg;
  flippedPng[png.size() / 2] ^= 0x5a;  // inside the pixel data: its checksum no longer matches
  flippedJpg[jpg.size() / 2] ^= 0x5a;  // entropy-coded data: decodes to other pixels
  const std::pair<const char*, std::string> cases[] = {
      {"png signature only", png.substr(0, 8)},     {"png cut in its header", png.substr(0, 20)},
      {"png cut in half", png.substr(0, png.size() / 2)}, {"png with a flipped byte", flippedPng},
      {"jpeg cut in half", jpg.substr(0, jpg.size() / 2)}, {"jpeg markers only", jpg.substr(0, 4)},
      {"jpeg with a flipped byte", flippedJpg},
  };
  for (const auto& [what, bytes] : cases) {
    TDecodedImage probe;
    std::string why;
    TDecodeResult kind = engine::DecodeImageDirect(bytes, probe, why);
    // The opening bytes are intact, so the decoder must still take the file as its own. Whether it
    // then fails or decodes is left open, as long as SDL_image does the same.
    EXPECT_NE(static_cast<int>(kind), static_cast<int>(TDecodeResult::kNotMine)) << what;
    ExpectSameAsSdlImage(what, bytes, kind);
  }
  // A JPEG cut short still decodes (grey below the cut), with a note for the log; a whole one has none.
  for (const auto& [bytes, noted] : {std::pair{jpg.substr(0, jpg.size() * 7 / 8), true}, std::pair{jpg, false}}) {
    TDecodedImage probe;
    std::string why;
    ASSERT_EQ(static_cast<int>(engine::DecodeImageDirect(bytes, probe, why)), static_cast<int>(TDecodeResult::kDone));
    // The text can be set even though the result is kDone, so success has to be read from the
    // result and not from an empty message.
    EXPECT_EQ(why.find("damaged JPEG data") != std::string::npos, noted) << why;
  }
}

}  // namespace
