// JPEG files: decoded smaller by the library's DCT scaling when the picture
// is going to be reduced anyway; the EXIF orientation and the embedded
// colour profile travel with the pixels.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/codec/import/exif_orientation.h"
#include "engine/codec/import/fit_to_stage.h"
#include "engine/codec/import/picture_readers.h"
#include "engine/codec/jpeg_decode.h"

// After our headers: the library defines TRUE and FALSE as macros.
#include <jpeglib.h>

namespace picture_import {

namespace {

constexpr int kExifMarker = JPEG_APP0 + 1;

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

// Orientation, colour profile and scale from the header; the frame the
// rows land in.
class PictureTarget final : public jpeg_decode::RowTarget {
public:
  explicit PictureTarget(DecodeHint hint) : m_hint(hint) {}
  ~PictureTarget() { std::free(m_profile); }
  PictureTarget(const PictureTarget&) = delete;
  PictureTarget& operator=(const PictureTarget&) = delete;

  PictureFailure header(jpeg_decompress_struct& info) override {
    if (!size_limits::sizeAcceptable(info.image_width, info.image_height)) {
      return PictureFailure::TooLarge;
    }
    result.orientation = orientationOf(&info);
    unsigned int profileLength = 0;
    if (jpeg_read_icc_profile(&info, &m_profile, &profileLength) &&
        profileLength <= size_limits::kMaxProfileBytes) {
      result.iccProfile.assign(m_profile, m_profile + profileLength);
    }
    // A print profile says nothing about our screen colours, and a gray one
    // does not apply to the colour copy.
    if (info.out_color_space != JCS_RGB) result.iccProfile.clear();
    chooseScale(&info, result.orientation, m_hint);
    m_fullWidth = int(info.image_width);
    m_fullHeight = int(info.image_height);
    return PictureFailure::None;
  }
  PictureFailure start(int width, int height) override {
    if (width != m_fullWidth || height != m_fullHeight) {
      result.fullWidth = m_fullWidth;
      result.fullHeight = m_fullHeight;
    }
    return allocate(result.frames.emplace_back(), width, height, 3);
  }
  BYTE* row(int y) override { return result.frames.back().row(y); }

  DecodedPicture result;

private:
  DecodeHint m_hint;
  JOCTET* m_profile = nullptr;
  int m_fullWidth = 0;
  int m_fullHeight = 0;
};

}  // namespace

ReadResult readJpeg(const BYTE* data, std::size_t size, DecodeHint hint) {
  PictureTarget target(hint);
  const PictureFailure failure = jpeg_decode::decode(data, size, target, true);
  if (failure != PictureFailure::None) return failure;
  return std::move(target.result);
}

}  // namespace picture_import
