#include "engine/codec/jpeg_decode.h"

#include <csetjmp>
#include <cstdio>
#include <new>
#include <vector>

// After our headers: the library defines TRUE and FALSE as macros.
#include <jpeglib.h>

namespace jpeg_decode {

namespace {

constexpr long kMaxDecoderMemory = 1L << 30;

struct ErrorManager {
  jpeg_error_mgr standard;
  std::jmp_buf returnPoint;
};

// Fatal errors end the decoding and return to the caller.
[[noreturn]] void returnOnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->returnPoint, 1);
}

// Warnings and messages have nowhere to go.
void silent(j_common_ptr) {}
void silentLevel(j_common_ptr, int) {}

// Four-component files are CMYK (or YCCK delivered as CMYK); files with an
// Adobe marker store the inks inverted.
void cmykToBgr(const JSAMPLE* in, BYTE* out, int width, bool inverted) {
  for (int x = 0; x < width; ++x, in += 4, out += 3) {
    int c = in[0], m = in[1], y = in[2], k = in[3];
    if (!inverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    out[0] = BYTE(y * k / 255);
    out[1] = BYTE(m * k / 255);
    out[2] = BYTE(c * k / 255);
  }
}

void toBgr(const JSAMPLE* in, BYTE* out, int width, int components, bool inverted) {
  if (components == 3) {
    for (int x = 0; x < width; ++x, in += 3, out += 3) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
    }
  } else if (components == 1) {
    for (int x = 0; x < width; ++x, out += 3) out[0] = out[1] = out[2] = in[x];
  } else {
    cmykToBgr(in, out, width, inverted);
  }
}

// Only plain data lives in this frame between setjmp and longjmp; the
// scanline lives outside it.
bool run(const BYTE* data, std::size_t size, RowTarget& target, bool saveMarkers,
         std::vector<JSAMPLE>& scanline) {
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.standard);
  errors.standard.error_exit = returnOnError;
  errors.standard.output_message = silent;
  errors.standard.emit_message = silentLevel;
  if (setjmp(errors.returnPoint)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  // Progressive files keep all coefficients in memory; bound that too.
  info.mem->max_memory_to_use = kMaxDecoderMemory;
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  if (saveMarkers) {
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
  }
  jpeg_read_header(&info, TRUE);
  if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
    info.out_color_space = JCS_CMYK;
  } else if (info.jpeg_color_space != JCS_GRAYSCALE) {
    info.out_color_space = JCS_RGB;
  }
  if (!target.header(info)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_start_decompress(&info);
  const int width = int(info.output_width);
  const int height = int(info.output_height);
  const int components = info.output_components;
  bool ready = components == 1 || components == 3 || components == 4;
  if (ready) {
    try {
      scanline.resize(std::size_t(width) * std::size_t(components));
    } catch (const std::bad_alloc&) {
      ready = false;
    }
  }
  if (!ready || !target.start(width, height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  JSAMPROW row = scanline.data();
  while (info.output_scanline < info.output_height) {
    const int y = int(info.output_scanline);
    if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
    toBgr(row, target.row(y), width, components, info.saw_Adobe_marker);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

bool decode(const BYTE* data, std::size_t size, RowTarget& target, bool saveMarkers) {
  if (!data || size == 0) return false;
  std::vector<JSAMPLE> scanline;
  return run(data, size, target, saveMarkers, scanline);
}

}  // namespace jpeg_decode
