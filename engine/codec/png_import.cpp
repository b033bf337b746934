// PNG files to packed DIB blocks: palette images of 1, 4 or 8 bits stay
// indexed, everything else becomes 24-bit blue, green, red without alpha.

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include <png.h>

#include "engine/codec/image_limits.h"
#include "engine/codec/packed_dib.h"
#include "engine/render/tavengine.h"

namespace {

constexpr std::size_t kSignatureSize = 8;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

[[noreturn]] void returnOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignoreWarning(png_structp, png_const_charp) {}

// Buffers live outside the function that calls setjmp, so a jump back
// leaks nothing.
struct Decoding {
  std::optional<PackedDib> dib;
  std::vector<png_bytep> rows;
};

bool keepsIndexes(int colorType, int bitDepth) {
  return colorType == PNG_COLOR_TYPE_PALETTE && (bitDepth == 1 || bitDepth == 4 || bitDepth == 8);
}

// Everything but 1-, 4- and 8-bit palette images is delivered as 8-bit
// blue, green, red; transparency (alpha or a tRNS chunk) is dropped.
void requestBgr(png_structp png, int colorType, int bitDepth) {
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (bitDepth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
  }
  png_set_strip_alpha(png);
  png_set_bgr(png);
}

std::vector<RGBQUAD> paletteOf(png_structp png, png_infop info) {
  png_colorp entries = nullptr;
  int count = 0;
  std::vector<RGBQUAD> table;
  if (png_get_PLTE(png, info, &entries, &count) != PNG_INFO_PLTE) return table;
  for (int i = 0; i < count; ++i) {
    table.push_back(RGBQUAD{entries[i].blue, entries[i].green, entries[i].red, 0});
  }
  return table;
}

bool allocate(Decoding& decoding, int width, int height, int bpp,
              const std::vector<RGBQUAD>& colors) {
  try {
    decoding.dib.emplace(width, height, bpp, colors);
    decoding.rows.resize(std::size_t(height));
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (int y = 0; y < height; ++y) decoding.rows[std::size_t(y)] = decoding.dib->topRow(y);
  return true;
}

// Only plain data lives in this frame between setjmp and longjmp.
bool decode(std::FILE* file, Decoding& decoding) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, returnOnError, ignoreWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_user_limits(png, image_limits::kMaxSide, image_limits::kMaxSide);
  png_init_io(png, file);
  png_set_sig_bytes(png, int(kSignatureSize));
  png_read_info(png, info);
  const int width = int(png_get_image_width(png, info));
  const int height = int(png_get_image_height(png, info));
  const int bitDepth = png_get_bit_depth(png, info);
  const int colorType = png_get_color_type(png, info);

  const bool indexed = keepsIndexes(colorType, bitDepth);
  const int bpp = indexed ? bitDepth : 24;
  std::vector<RGBQUAD> colors;
  if (indexed) {
    colors = paletteOf(png, info);
  } else {
    requestBgr(png, colorType, bitDepth);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // What the transformations deliver must be exactly the rows we expect.
  const std::size_t deliveredBytes = png_get_rowbytes(png, info);
  const bool layoutOk = indexed
                            ? png_get_channels(png, info) == 1
                            : png_get_channels(png, info) == 3 && png_get_bit_depth(png, info) == 8;
  if (!layoutOk || !image_limits::acceptable(width, height, bpp) ||
      !allocate(decoding, width, height, bpp, colors) ||
      deliveredBytes > decoding.dib->rowBytes()) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_read_image(png, decoding.rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

std::vector<BYTE> CTavEngine::GetPNG(const char* path) {
  if (!path) return {};
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
  if (!file) return {};
  png_byte signature[kSignatureSize];
  if (std::fread(signature, 1, kSignatureSize, file.get()) != kSignatureSize ||
      png_sig_cmp(signature, 0, kSignatureSize) != 0) {
    return {};
  }
  Decoding decoding;
  if (!decode(file.get(), decoding)) return {};
  return decoding.dib->take();
}
