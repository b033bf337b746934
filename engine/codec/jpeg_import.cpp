// JPEG files to 24-bit packed DIB blocks.

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "engine/codec/cmyk_to_bgr.h"
#include "engine/codec/image_limits.h"
#include "engine/codec/packed_dib.h"
#include "engine/render/tavengine.h"

// After our headers: the library defines TRUE and FALSE as macros.
#include <jpeglib.h>

namespace {

constexpr long kMaxDecoderMemory = 1L << 30;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

struct ErrorManager {
  jpeg_error_mgr standard;
  std::jmp_buf returnPoint;
};

// Fatal errors end the decoding and return to the caller.
[[noreturn]] void returnOnError(j_common_ptr info) {
  (*info->err->output_message)(info);
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->returnPoint, 1);
}

// Warnings and messages have nowhere to go.
void silent(j_common_ptr) {}

// Buffers live outside the function that calls setjmp, so a jump back frees
// nothing by accident and leaks nothing.
struct Decoding {
  std::optional<PackedDib> dib;
  std::vector<JSAMPLE> scanline;
};

void grayToBgr(const JSAMPLE* in, BYTE* out, int width) {
  for (int x = 0; x < width; ++x, out += 3) out[0] = out[1] = out[2] = in[x];
}

void rgbToBgr(const JSAMPLE* in, BYTE* out, int width) {
  for (int x = 0; x < width; ++x, in += 3, out += 3) {
    out[0] = in[2];
    out[1] = in[1];
    out[2] = in[0];
  }
}

bool allocate(Decoding& decoding, int width, int height, int components) {
  try {
    decoding.dib.emplace(width, height, 24, std::vector<RGBQUAD>{});
    decoding.scanline.resize(std::size_t(width) * std::size_t(components));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Only plain data lives in this frame between setjmp and longjmp.
bool decode(std::FILE* file, Decoding& decoding) {
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.standard);
  errors.standard.error_exit = returnOnError;
  errors.standard.output_message = silent;
  if (setjmp(errors.returnPoint)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  // Progressive files keep all coefficients in memory; bound that too.
  info.mem->max_memory_to_use = kMaxDecoderMemory;
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  if (cmyk) {
    info.out_color_space = JCS_CMYK;
  } else if (info.jpeg_color_space != JCS_GRAYSCALE) {
    info.out_color_space = JCS_RGB;
  }
  if (!image_limits::acceptable(info.image_width, info.image_height, 24)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_start_decompress(&info);
  const int width = int(info.output_width);
  const int height = int(info.output_height);
  const int components = info.output_components;
  const bool inverted = info.saw_Adobe_marker;
  if (components != 1 && components != 3 && components != 4) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  if (!allocate(decoding, width, height, components)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  JSAMPROW row = decoding.scanline.data();
  while (info.output_scanline < info.output_height) {
    const int y = int(info.output_scanline);
    if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
    BYTE* out = decoding.dib->topRow(y);
    if (components == 3) {
      rgbToBgr(row, out, width);
    } else if (components == 1) {
      grayToBgr(row, out, width);
    } else {
      cmykToBgr(row, out, width, inverted);
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

std::vector<BYTE> CTavEngine::GetJPG(const char* path) {
  if (!path) return {};
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
  if (!file) return {};
  Decoding decoding;
  if (!decode(file.get(), decoding)) return {};
  return decoding.dib->take();
}
