#include "engine/codec/jpeg_decode.h"

#include <csetjmp>
#include <cstdio>
#include <new>
#include <vector>

#include "engine/codec/size_limits.h"

// After our headers: the library defines TRUE and FALSE as macros.
#include <jerror.h>
#include <jpeglib.h>

namespace jpeg_decode {

namespace {

using codec::PictureFailure;

struct ErrorManager {
  jpeg_error_mgr standard;
  std::jmp_buf returnPoint;
  bool reachedEnd = false;  // the data ran out before the picture did
};

// Fatal errors end the decoding and return to the caller.
[[noreturn]] void returnOnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->returnPoint, 1);
}

// Messages have nowhere to go; running out of data is noted.
void silent(j_common_ptr) {}
void noteEnd(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) {
    reinterpret_cast<ErrorManager*>(info->err)->reachedEnd = true;
  }
}

PictureFailure failureOf(const ErrorManager& errors) {
  if (errors.reachedEnd) return PictureFailure::Truncated;
  switch (errors.standard.msg_code) {
    case JERR_OUT_OF_MEMORY:
      return PictureFailure::OutOfMemory;
    case JERR_IMAGE_TOO_BIG:
    case JERR_WIDTH_OVERFLOW:
      return PictureFailure::TooLarge;
    case JERR_BAD_PRECISION:
    case JERR_NOT_COMPILED:
    case JERR_CONVERSION_NOTIMPL:
    case JERR_NOTIMPL:
      return PictureFailure::Unsupported;
    default:
      return PictureFailure::Damaged;
  }
}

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
// scanline and the error state live outside it.
PictureFailure run(const BYTE* data, std::size_t size, RowTarget& target, bool saveMarkers,
                   std::vector<JSAMPLE>& scanline, ErrorManager& errors) {
  jpeg_decompress_struct info;
  info.err = jpeg_std_error(&errors.standard);
  errors.standard.error_exit = returnOnError;
  errors.standard.output_message = silent;
  errors.standard.emit_message = noteEnd;
  if (setjmp(errors.returnPoint)) {
    jpeg_destroy_decompress(&info);
    return failureOf(errors);
  }
  jpeg_create_decompress(&info);
  // Progressive files keep all coefficients in memory; bound that too.
  info.mem->max_memory_to_use = size_limits::kMaxJpegDecoderBytes;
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
  const PictureFailure refused = target.header(info);
  if (refused != PictureFailure::None) {
    jpeg_destroy_decompress(&info);
    return refused;
  }
  // Running out of data from here on leaves the rest of the picture filled in.
  errors.reachedEnd = false;
  jpeg_start_decompress(&info);
  const int width = int(info.output_width);
  const int height = int(info.output_height);
  const int components = info.output_components;
  PictureFailure failure = components == 1 || components == 3 || components == 4
                               ? PictureFailure::None
                               : PictureFailure::Unsupported;
  if (failure == PictureFailure::None) {
    try {
      scanline.resize(std::size_t(width) * std::size_t(components));
    } catch (const std::bad_alloc&) {
      failure = PictureFailure::OutOfMemory;
    }
  }
  if (failure == PictureFailure::None) failure = target.start(width, height);
  if (failure != PictureFailure::None) {
    jpeg_destroy_decompress(&info);
    return failure;
  }
  JSAMPROW row = scanline.data();
  while (info.output_scanline < info.output_height) {
    const int y = int(info.output_scanline);
    if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
    toBgr(row, target.row(y), width, components, info.saw_Adobe_marker);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return PictureFailure::None;
}

}  // namespace

PictureFailure decode(const BYTE* data, std::size_t size, RowTarget& target, bool saveMarkers) {
  if (!data || size == 0) return PictureFailure::Truncated;
  std::vector<JSAMPLE> scanline;
  ErrorManager errors;
  return run(data, size, target, saveMarkers, scanline, errors);
}

}  // namespace jpeg_decode
