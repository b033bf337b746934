// PNG files: 1-, 4- and 8-bit palette pictures stay indexed with their
// transparency per entry; everything else becomes blue, green, red, with an
// alpha channel when the file has transparency.

#include <csetjmp>
#include <cstring>
#include <new>

#include <png.h>

#include "engine/codec/import/picture_readers.h"

namespace picture_import {

namespace {

constexpr std::size_t kSignatureSize = 8;

struct MemorySource {
  const BYTE* data;
  std::size_t size;
  std::size_t at = 0;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
  if (length > source->size - source->at) png_error(png, "cut off");
  std::memcpy(out, source->data + source->at, length);
  source->at += length;
}

[[noreturn]] void returnOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignoreWarning(png_structp, png_const_charp) {}

struct Decoding {
  DecodedPicture result;
  std::vector<png_bytep> rows;
};

bool keepsIndexes(int colorType, int bitDepth) {
  return colorType == PNG_COLOR_TYPE_PALETTE && (bitDepth == 1 || bitDepth == 4 || bitDepth == 8);
}

void readPalette(png_structp png, png_infop info, Picture& picture) {
  png_colorp entries = nullptr;
  int count = 0;
  if (png_get_PLTE(png, info, &entries, &count) != PNG_INFO_PLTE) return;
  for (int i = 0; i < count; ++i) {
    picture.palette.push_back(RGBQUAD{entries[i].blue, entries[i].green, entries[i].red, 0});
  }
  png_bytep alpha = nullptr;
  int alphaCount = 0;
  if (png_get_tRNS(png, info, &alpha, &alphaCount, nullptr) == PNG_INFO_tRNS && alpha) {
    picture.paletteAlpha.assign(std::size_t(count), 255);
    for (int i = 0; i < alphaCount && i < count; ++i)
      picture.paletteAlpha[std::size_t(i)] = alpha[i];
  }
}

void readProfile(png_structp png, png_infop info, DecodedPicture& result) {
  png_charp name = nullptr;
  int compression = 0;
  png_bytep profile = nullptr;
  png_uint_32 length = 0;
  if (png_get_iCCP(png, info, &name, &compression, &profile, &length) == PNG_INFO_iCCP &&
      length <= limits::kMaxProfileBytes) {
    result.iccProfile.assign(profile, profile + length);
  }
}

bool decode(const BYTE* data, std::size_t size, Decoding& decoding) {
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
  MemorySource source{data, size, kSignatureSize};
  png_set_user_limits(png, limits::kMaxSide, limits::kMaxSide);
  png_set_chunk_malloc_max(png, limits::kMaxProfileBytes);
  png_set_read_fn(png, &source, readFromMemory);
  png_set_sig_bytes(png, int(kSignatureSize));
  png_read_info(png, info);
  const int width = int(png_get_image_width(png, info));
  const int height = int(png_get_image_height(png, info));
  const int bitDepth = png_get_bit_depth(png, info);
  const int colorType = png_get_color_type(png, info);
  DecodedPicture& result = decoding.result;
  readProfile(png, info, result);
  Picture& picture = result.frames.emplace_back();

  const bool indexed = keepsIndexes(colorType, bitDepth);
  bool alpha = false;
  if (indexed) {
    readPalette(png, info, picture);
    if (bitDepth < 8) png_set_packing(png);
  } else {
    alpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    png_set_expand(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
      png_set_gray_to_rgb(png);
    }
    png_set_bgr(png);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const int channels = indexed ? 1 : alpha ? 4 : 3;
  const bool layoutOk = png_get_channels(png, info) == channels &&
                        png_get_bit_depth(png, info) == 8 &&
                        png_get_rowbytes(png, info) == std::size_t(width) * std::size_t(channels);
  if (!layoutOk || !allocate(picture, width, height, channels)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  if (indexed) picture.indexBits = bitDepth;
  try {
    decoding.rows.resize(std::size_t(height));
  } catch (const std::bad_alloc&) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  for (int y = 0; y < height; ++y) decoding.rows[std::size_t(y)] = picture.row(y);
  png_read_image(png, decoding.rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

std::optional<DecodedPicture> readPng(const BYTE* data, std::size_t size) {
  if (!data || size < kSignatureSize || png_sig_cmp(data, 0, kSignatureSize) != 0) {
    return std::nullopt;
  }
  Decoding decoding;
  if (!decode(data, size, decoding)) return std::nullopt;
  return std::move(decoding.result);
}

}  // namespace picture_import
