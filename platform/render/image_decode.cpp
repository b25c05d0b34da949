/*
 * Turns the bytes of a PNG or JPEG file into ARGB32 pixels and judges picture sizes before memory
 * is spent on them. DecodeImageDirect picks the decoder by the first bytes. Each decoder works in
 * two steps, one that reads the header and one that reads the rows, and allocates the pixels
 * between the two. Both steps set their own jump point, because the libraries report errors by
 * jumping back into them. The caller's picture is filled in only after the last row has been read,
 * so a refusal or failure leaves it as it was.
 */
#include "platform/render/image_decode.h"

// clang-format off
#include <cstdio>  // jpeglib.h wants FILE first
#include <csetjmp>
#include <cctype>
#include <cstring>
#include <jpeglib.h>
#include <png.h>
// clang-format on

#include <vector>

namespace engine {

namespace {
constexpr uint64_t kMaxPixels = uint64_t{1} << 28;
constexpr uint32_t kMaxSide = 32768;

// Writes the refusal for PNG, JPEG, BMP and TGA alike. snprintf cuts the text to size and still
// ends it with a zero.
void TooLarge(char* error, size_t size, uint64_t w, uint64_t h) {
  std::snprintf(error, size, "it declares %llu x %llu pixels, more than the largest picture (%u a side, %llu in all)",
                static_cast<unsigned long long>(w), static_cast<unsigned long long>(h), kMaxSide,
                static_cast<unsigned long long>(kMaxPixels));
}

// Reads byte by byte, so neither alignment nor the machine's byte order matters: 0x20 0x03 gives
// 0x0320, which is 800. The caller must have checked that at + 1 lies inside b.
uint32_t Le16(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8;
}
uint32_t Le32(const std::string& b, size_t at) { return Le16(b, at) | Le16(b, at + 2) << 16; }

// Only s is lowered, so end has to be given in lower case.
bool EndsWithNoCase(const std::string& s, const std::string& end) {
  if (s.size() < end.size()) return false;
  for (size_t i = 0; i < end.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - end.size() + i])) != end[i]) return false;
  return true;
}

// ---- PNG. libpng reports errors by longjmp: the functions that set the jump
// point hold nothing that needs a destructor.
struct PngRead {
  png_structp png = nullptr;
  png_infop info = nullptr;
  const std::string* bytes = nullptr;
  size_t pos = 0;
  bool interlaced = false;
  char error[256] = "";
};

// libpng requires that an error handler does not return. The text is copied into r->error first,
// because the jump abandons the frames that msg may live in.
void PngError(png_structp p, png_const_charp msg) {
  auto* r = static_cast<PngRead*>(png_get_error_ptr(p));
  std::snprintf(r->error, sizeof r->error, "%s", msg ? msg : "damaged PNG file");
  png_longjmp(p, 1);
}
void PngWarning(png_structp, png_const_charp) {}

void PngFeed(png_structp p, png_bytep out, size_t n) {
  auto* r = static_cast<PngRead*>(png_get_io_ptr(p));
  // pos stays at or below the size, so the subtraction cannot wrap. png_error does not return, so
  // a short read does not reach the memcpy.
  if (n > r->bytes->size() - r->pos) png_error(p, "truncated PNG file");
  std::memcpy(out, r->bytes->data() + r->pos, n);
  r->pos += n;
}

// 1: ours, set up for BGRA rows; 0: another decoder's; -1: damaged.
int PngBegin(PngRead& r, png_uint_32& w, png_uint_32& h, bool& alpha) {
  // An error in any libpng call below comes back here as a non-zero value. PngRows sets the point
  // anew, since a jump into a function that has returned is undefined.
  if (setjmp(png_jmpbuf(r.png))) return -1;
  png_read_info(r.png, r.info);
  int depth = 0, type = 0;
  png_get_IHDR(r.png, r.info, &w, &h, &depth, &type, nullptr, nullptr, nullptr);
  // Checked before DecodePng allocates: a file of a few bytes can declare billions of pixels.
  if (!PictureSizeAllowed(w, h)) {
    TooLarge(r.error, sizeof r.error, w, h);
    return -1;
  }
  if (depth != 8 || (type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_RGB_ALPHA) ||
      png_get_valid(r.png, r.info, PNG_INFO_tRNS))
    return 0;
  alpha = type == PNG_COLOR_TYPE_RGB_ALPHA;
  if (!alpha) png_set_filler(r.png, 0xff, PNG_FILLER_AFTER);  // R, G, B, A in memory
  // The call answers the number of passes: 1 for a plain file, 7 for an interlaced one. Like the
  // filler, it must be requested before png_read_update_info works out the final row layout.
  r.interlaced = png_set_interlace_handling(r.png) > 1;
  png_read_update_info(r.png, r.info);
  // The rows are written into w * 4 bytes each, so any other row length is turned away here and
  // would otherwise overrun the buffer.
  return png_get_rowbytes(r.png, r.info) == static_cast<size_t>(w) * 4 ? 1 : 0;
}

// R, G, B, A bytes to ARGB32 (B, G, R, A on a little-endian machine). Done here
// rather than by libpng's byte-wise swap: a word-wise loop the compiler vectorises.
void RgbaToArgb(uint32_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const uint32_t v = p[i];
    p[i] = (v & 0xff00ff00u) | ((v & 0xffu) << 16) | ((v >> 16) & 0xffu);
  }
}

int PngRows(PngRead& r, png_bytep* rows, png_uint_32 w, png_uint_32 h) {
  if (setjmp(png_jmpbuf(r.png))) return -1;
  if (r.interlaced) {
    // Later passes add pixels to rows that earlier passes began, so the swap has to wait until all
    // passes are done.
    png_read_image(r.png, rows);  // what follows the pixels is not needed
    for (png_uint_32 y = 0; y < h; ++y) RgbaToArgb(reinterpret_cast<uint32_t*>(rows[y]), w);
    return 1;
  }
  for (png_uint_32 y = 0; y < h; ++y) {
    png_read_row(r.png, rows[y], nullptr);
    RgbaToArgb(reinterpret_cast<uint32_t*>(rows[y]), w);  // while the row is still in the cache
  }
  return 1;
}

TDecodeResult DecodePng(const std::string& bytes, TDecodedImage& out, std::string& why) {
  PngRead r;
  r.bytes = &bytes;
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, PngError, PngWarning);
  // Without libpng's structures nothing is known about the file yet, so another decoder may try
  // it.
  if (!r.png) return TDecodeResult::kNotMine;
  r.info = png_create_info_struct(r.png);
  if (!r.info) {
    png_destroy_read_struct(&r.png, nullptr, nullptr);
    return TDecodeResult::kNotMine;
  }
  png_set_read_fn(r.png, &r, PngFeed);
  png_uint_32 w = 0, h = 0;
  bool alpha = false;
  int begun = PngBegin(r, w, h, alpha);
  TDecodeResult result = begun < 0 ? TDecodeResult::kFailed : TDecodeResult::kNotMine;
  if (begun > 0) {
    // This vector and the next live in a function without a jump point. A libpng error lands
    // inside PngRows, which returns -1, and both are then destroyed in the normal way.
    TPixelBuffer pixels(static_cast<size_t>(w) * h);
    std::vector<png_bytep> rows(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = reinterpret_cast<png_bytep>(pixels.data() + static_cast<size_t>(y) * w);
    if (PngRows(r, rows.data(), w, h) > 0) {
      out.width = static_cast<int>(w);
      out.height = static_cast<int>(h);
      out.alpha = alpha;
      out.pixels = std::move(pixels);
      result = TDecodeResult::kDone;
    } else {
      result = TDecodeResult::kFailed;
    }
  }
  if (result == TDecodeResult::kFailed) why = r.error;
  png_destroy_read_struct(&r.png, &r.info, nullptr);
  return result;
}

// ---- JPEG, the same way.
struct JpegRead {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr jerr;
  std::jmp_buf jump;
  char error[JMSG_LENGTH_MAX] = "";
};

// Replaces libjpeg's default handler, which ends the process. The message is formatted before the
// jump, while cinfo still describes the error.
void JpegError(j_common_ptr c) {
  JpegRead* read = static_cast<JpegRead*>(c->client_data);
  (*c->err->format_message)(c, read->error);
  std::longjmp(read->jump, 1);
}
void JpegQuiet(j_common_ptr) {}  // a damaged stream still decodes (grey where data is missing)

int JpegBegin(JpegRead& r, const std::string& bytes) {
  if (setjmp(r.jump)) return -1;
  jpeg_mem_src(&r.cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&r.cinfo, TRUE);
  if (!PictureSizeAllowed(r.cinfo.image_width, r.cinfo.image_height)) {
    TooLarge(r.error, sizeof r.error, r.cinfo.image_width, r.cinfo.image_height);
    return -1;
  }
  // Grey files have one component and CMYK ones four; both are left to another decoder.
  if (r.cinfo.num_components != 3 || (r.cinfo.jpeg_color_space != JCS_YCbCr && r.cinfo.jpeg_color_space != JCS_RGB))
    return 0;
  // These settings come after jpeg_read_header, which fills in defaults over them, and before
  // jpeg_start_decompress, which acts on them.
  r.cinfo.out_color_space = JCS_EXT_BGRA;  // libjpeg-turbo writes the opaque alpha byte itself
  r.cinfo.quantize_colors = FALSE;
  jpeg_start_decompress(&r.cinfo);
  return r.cinfo.output_components == 4 ? 1 : 0;
}

int JpegRows(JpegRead& r, uint32_t* pixels) {
  if (setjmp(r.jump)) return -1;
  const JDIMENSION w = r.cinfo.output_width;
  while (r.cinfo.output_scanline < r.cinfo.output_height) {
    // jpeg_read_scanlines advances output_scanline, which therefore serves as both loop counter
    // and row index.
    JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels + static_cast<size_t>(r.cinfo.output_scanline) * w);
    if (jpeg_read_scanlines(&r.cinfo, &row, 1) != 1) {  // a memory source never suspends
      std::snprintf(r.error, sizeof r.error, "the JPEG decoder stopped before the last row");
      return -1;
    }
  }
  // An error raised here still reaches the jump point above and makes the whole picture a failure.
  jpeg_finish_decompress(&r.cinfo);
  return 1;
}

TDecodeResult DecodeJpeg(const std::string& bytes, TDecodedImage& out, std::string& why) {
  JpegRead r;
  r.cinfo.err = jpeg_std_error(&r.jerr);
  r.jerr.error_exit = JpegError;
  r.jerr.output_message = JpegQuiet;
  jpeg_create_decompress(&r.cinfo);
  r.cinfo.client_data = &r;
  int begun = JpegBegin(r, bytes);
  TDecodeResult result = begun < 0 ? TDecodeResult::kFailed : TDecodeResult::kNotMine;
  if (begun > 0) {
    TPixelBuffer pixels(static_cast<size_t>(r.cinfo.output_width) * r.cinfo.output_height);
    if (JpegRows(r, pixels.data()) > 0) {
      out.width = static_cast<int>(r.cinfo.output_width);
      out.height = static_cast<int>(r.cinfo.output_height);
      out.alpha = false;
      out.pixels = std::move(pixels);
      result = TDecodeResult::kDone;
      // Drawn all the same, but a file cut short or damaged is worth a line in the log.
      if (r.jerr.num_warnings > 0) {
        char message[JMSG_LENGTH_MAX] = "";
        (*r.jerr.format_message)(reinterpret_cast<j_common_ptr>(&r.cinfo), message);
        why = std::string("damaged JPEG data (") + message + "); the part that could not be read is grey";
      }
    } else {
      result = TDecodeResult::kFailed;
    }
  }
  if (result == TDecodeResult::kFailed) why = r.error;
  jpeg_destroy_decompress(&r.cinfo);
  return result;
}

bool LittleEndian() {
  const uint32_t one = 1;
  unsigned char first;
  std::memcpy(&first, &one, 1);
  return first == 1;
}
}  // namespace

bool PictureSizeAllowed(uint64_t w, uint64_t h) {
  // The sides are tested before the product, which is then at most 2^30 and cannot overflow. 32768
  // x 8192 is exactly 2^28 and passes; 32768 x 8193 does not.
  return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

// Signatures win over the name, so a PNG stored as "a.tga" is still a PNG. Each length test guards
// the reads after it, and an empty file is judged by its name alone.
TImageKind ImageKindOf(const std::string& bytes, const std::string& fileName) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() >= 8 && png_sig_cmp(b, 0, 8) == 0) return TImageKind::kPng;
  if (bytes.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return TImageKind::kJpeg;
  if (bytes.size() >= 2 && b[0] == 'B' && b[1] == 'M') return TImageKind::kBmp;
  if (EndsWithNoCase(fileName, ".tga")) return TImageKind::kTga;
  return TImageKind::kOther;
}

bool DeclaredSizeAllowed(const std::string& bytes, TImageKind kind, std::string& why) {
  uint64_t w = 0, h = 0;
  if (kind == TImageKind::kTga && bytes.size() >= 18) {
    w = Le16(bytes, 12);
    h = Le16(bytes, 14);
  } else if (kind == TImageKind::kBmp && bytes.size() >= 26) {
    // The old OS/2 header holds 16-bit sizes; the others 32-bit, a negative height for top-down rows.
    if (Le32(bytes, 14) == 12) {
      w = Le16(bytes, 18);
      h = Le16(bytes, 20);
    } else {
      const auto sw = static_cast<int32_t>(Le32(bytes, 18)), sh = static_cast<int32_t>(Le32(bytes, 22));
      w = sw < 0 ? 0 : static_cast<uint64_t>(sw);
      // Widened to 64 bits before negating, because -2^31 has no positive 32-bit counterpart. A
      // height of -600 counts as 600, while a negative width became 0 above and is refused.
      h = sh < 0 ? uint64_t{0} - static_cast<uint64_t>(static_cast<int64_t>(sh)) : static_cast<uint64_t>(sh);
    }
  } else if (kind == TImageKind::kBmp || kind == TImageKind::kTga) {
    why = "its header is cut short";
    return false;
  } else {
    return true;
  }
  if (PictureSizeAllowed(w, h)) return true;
  char error[160];
  TooLarge(error, sizeof error, w, h);
  why = error;
  return false;
}

TDecodeResult DecodeImageDirect(const std::string& bytes, TDecodedImage& out, std::string& why) {
  if (!LittleEndian()) return TDecodeResult::kNotMine;  // the byte orders above are little-endian ARGB32
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() >= 8 && png_sig_cmp(b, 0, 8) == 0) return DecodePng(bytes, out, why);
  if (bytes.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return DecodeJpeg(bytes, out, why);
  return TDecodeResult::kNotMine;
}

}  // namespace engine
