#include "engine/codec/png_decode.h"

#include <csetjmp>
#include <cstring>
#include <new>

#include <png.h>

#include "engine/codec/byte_io.h"
#include "engine/codec/image_limits.h"

namespace png_decode {

namespace {

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<codec::ByteReader*>(png_get_io_ptr(png));
  const unsigned char* bytes;
  if (!source->take(length, bytes)) png_error(png, "cut off");
  std::memcpy(out, bytes, length);
}

[[noreturn]] void returnOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignoreWarning(png_structp, png_const_charp) {}

// What lives across setjmp stays outside the frame that calls it.
struct Decoding {
  Layout layout;
  std::vector<BYTE*> rows;
};

bool keepsIndexes(int colorType, int bitDepth) {
  return colorType == PNG_COLOR_TYPE_PALETTE && (bitDepth == 1 || bitDepth == 4 || bitDepth == 8);
}

void readPalette(png_structp png, png_infop info, Layout& layout) {
  png_colorp entries = nullptr;
  int count = 0;
  if (png_get_PLTE(png, info, &entries, &count) != PNG_INFO_PLTE) return;
  for (int i = 0; i < count; ++i) {
    layout.palette.push_back(RGBQUAD{entries[i].blue, entries[i].green, entries[i].red, 0});
  }
  png_bytep alpha = nullptr;
  int alphaCount = 0;
  if (png_get_tRNS(png, info, &alpha, &alphaCount, nullptr) == PNG_INFO_tRNS && alpha) {
    layout.paletteAlpha.assign(std::size_t(count), 255);
    for (int i = 0; i < alphaCount && i < count; ++i)
      layout.paletteAlpha[std::size_t(i)] = alpha[i];
  }
}

void readProfile(png_structp png, png_infop info, Layout& layout) {
  png_charp name = nullptr;
  int compression = 0;
  png_bytep profile = nullptr;
  png_uint_32 length = 0;
  if (png_get_iCCP(png, info, &name, &compression, &profile, &length) == PNG_INFO_iCCP) {
    layout.iccProfile.assign(profile, profile + length);
  }
}

// Everything but the indexes kept becomes 8-bit blue, green, red, with
// alpha when it is kept and the file has transparency.
int requestBgr(png_structp png, png_infop info, int colorType, int bitDepth, bool keepAlpha) {
  const bool alpha =
      keepAlpha && ((colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS));
  png_set_expand(png);
  if (bitDepth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
  }
  if (!alpha) png_set_strip_alpha(png);
  png_set_bgr(png);
  return alpha ? 4 : 3;
}

// Only plain data lives in this frame between setjmp and longjmp.
bool run(const BYTE* data, std::size_t size, const Options& options, RowTarget& target,
         Decoding& decoding) {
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
  codec::ByteReader source(data + kSignatureSize, size - kSignatureSize);  // signature checked
  png_set_user_limits(png, image_limits::kMaxSide, image_limits::kMaxSide);
  if (options.maxChunkBytes != 0) png_set_chunk_malloc_max(png, options.maxChunkBytes);
  png_set_read_fn(png, &source, readFromMemory);
  png_set_sig_bytes(png, int(kSignatureSize));
  png_read_info(png, info);
  Layout& layout = decoding.layout;
  layout.width = int(png_get_image_width(png, info));
  layout.height = int(png_get_image_height(png, info));
  const int bitDepth = png_get_bit_depth(png, info);
  const int colorType = png_get_color_type(png, info);
  readProfile(png, info, layout);
  layout.indexed = keepsIndexes(colorType, bitDepth);
  int deliveredDepth = 8;
  if (layout.indexed) {
    readPalette(png, info, layout);
    layout.indexBits = bitDepth;
    layout.channels = 1;
    if (options.packedIndexes) {
      deliveredDepth = bitDepth;
    } else if (bitDepth < 8) {
      png_set_packing(png);
    }
  } else {
    layout.channels = requestBgr(png, info, colorType, bitDepth, options.keepAlpha);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // What the transformations deliver must be exactly the rows announced.
  layout.rowBytes = png_get_rowbytes(png, info);
  const std::size_t rowBits =
      std::size_t(layout.width) * std::size_t(layout.channels) * std::size_t(deliveredDepth);
  const bool layoutOk = png_get_channels(png, info) == layout.channels &&
                        png_get_bit_depth(png, info) == deliveredDepth &&
                        layout.rowBytes == (rowBits + 7) / 8;
  if (!layoutOk || !target.rows(layout, decoding.rows) ||
      decoding.rows.size() != std::size_t(layout.height)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_read_image(png, decoding.rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool hasSignature(const BYTE* data, std::size_t size) {
  return data && size >= kSignatureSize && png_sig_cmp(data, 0, kSignatureSize) == 0;
}

bool decode(const BYTE* data, std::size_t size, const Options& options, RowTarget& target) {
  if (!hasSignature(data, size)) return false;
  Decoding decoding;
  return run(data, size, options, target, decoding);
}

}  // namespace png_decode
