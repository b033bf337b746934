// JPEG files: decoded smaller by the library's DCT scaling when the picture
// is going to be reduced anyway; the EXIF orientation and the embedded
// colour profile travel with the pixels.

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/codec/cmyk_to_bgr.h"
#include "engine/codec/import/exif_orientation.h"
#include "engine/codec/import/fit_to_stage.h"
#include "engine/codec/import/picture_readers.h"

// After our headers: the library defines TRUE and FALSE as macros.
#include <jpeglib.h>

namespace picture_import {

namespace {

constexpr long kMaxDecoderMemory = 1L << 30;
constexpr int kExifMarker = JPEG_APP0 + 1;
constexpr int kIccMarker = JPEG_APP0 + 2;

struct ErrorManager {
  jpeg_error_mgr standard;
  std::jmp_buf returnPoint;
};

[[noreturn]] void returnOnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->returnPoint, 1);
}
void silent(j_common_ptr) {}
void silentLevel(j_common_ptr, int) {}

// What lives across setjmp stays outside the frame that calls it.
struct Decoding {
  DecodedPicture result;
  std::vector<JSAMPLE> scanline;
  JOCTET* profile = nullptr;
  ~Decoding() { std::free(profile); }
};

int orientationOf(j_decompress_ptr info) {
  for (jpeg_saved_marker_ptr marker = info->marker_list; marker; marker = marker->next) {
    if (marker->marker == kExifMarker && marker->data_length >= 6 &&
        std::memcmp(marker->data, "Exif\0\0", 6) == 0) {
      return exifOrientation(marker->data, marker->data_length);
    }
  }
  return 1;
}

// The smallest eighth of the full size that still holds the fitted size,
// so the reduction that follows has real pixels to average.
void chooseScale(j_decompress_ptr info, int orientation, DecodeHint hint) {
  const bool swaps = orientation >= 5;
  const int fitWidth = swaps ? hint.fitHeight : hint.fitWidth;
  const int fitHeight = swaps ? hint.fitWidth : hint.fitHeight;
  const int width = int(info->image_width), height = int(info->image_height);
  const Size fitted = fittedSize(width, height, fitWidth, fitHeight);
  if (fitted.width == width && fitted.height == height) return;
  for (unsigned eighths = 1; eighths < 8; ++eighths) {
    info->scale_num = eighths;
    info->scale_denom = 8;
    jpeg_calc_output_dimensions(info);
    if (int(info->output_width) >= fitted.width && int(info->output_height) >= fitted.height) {
      return;
    }
  }
  info->scale_num = 1;
  info->scale_denom = 1;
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

bool decode(const BYTE* data, std::size_t size, DecodeHint hint, Decoding& decoding) {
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
  info.mem->max_memory_to_use = kMaxDecoderMemory;
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_save_markers(&info, kExifMarker, 0xFFFF);
  jpeg_save_markers(&info, kIccMarker, 0xFFFF);
  jpeg_read_header(&info, TRUE);
  if (!limits::sizeAcceptable(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  DecodedPicture& result = decoding.result;
  result.orientation = orientationOf(&info);
  unsigned int profileLength = 0;
  if (jpeg_read_icc_profile(&info, &decoding.profile, &profileLength) &&
      profileLength <= limits::kMaxProfileBytes) {
    result.iccProfile.assign(decoding.profile, decoding.profile + profileLength);
  }
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  if (cmyk) {
    info.out_color_space = JCS_CMYK;
    result.iccProfile.clear();  // a print profile says nothing about our screen colours
  } else if (info.jpeg_color_space != JCS_GRAYSCALE) {
    info.out_color_space = JCS_RGB;
  } else {
    result.iccProfile.clear();  // a gray profile does not apply to the colour copy
  }
  chooseScale(&info, result.orientation, hint);
  jpeg_start_decompress(&info);
  const int width = int(info.output_width);
  const int height = int(info.output_height);
  const int components = info.output_components;
  if (width != int(info.image_width) || height != int(info.image_height)) {
    result.fullWidth = int(info.image_width);
    result.fullHeight = int(info.image_height);
  }
  Picture& picture = result.frames.emplace_back();
  bool allocated = components == 1 || components == 3 || components == 4;
  if (allocated) {
    try {
      decoding.scanline.resize(std::size_t(width) * std::size_t(components));
    } catch (const std::bad_alloc&) {
      allocated = false;
    }
  }
  if (!allocated || !allocate(picture, width, height, 3)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  JSAMPROW row = decoding.scanline.data();
  while (info.output_scanline < info.output_height) {
    const int y = int(info.output_scanline);
    if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
    toBgr(row, picture.row(y), width, components, info.saw_Adobe_marker);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

std::optional<DecodedPicture> readJpeg(const BYTE* data, std::size_t size, DecodeHint hint) {
  if (!data || size == 0) return std::nullopt;
  Decoding decoding;
  if (!decode(data, size, hint, decoding)) return std::nullopt;
  return std::move(decoding.result);
}

}  // namespace picture_import
