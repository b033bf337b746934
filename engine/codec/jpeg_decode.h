#pragma once
// The one JPEG decoder behind both JPEG readers: the engine's packed DIB
// reader and the picture import. It reads from memory, bounds the library's
// memory and delivers blue, green, red rows where its caller says; gray, RGB
// and CMYK files alike.

#include <cstddef>

#include "engine/codec/picture_failure.h"
#include "platform/wintypes.h"

struct jpeg_decompress_struct;

namespace jpeg_decode {

// Where the rows go.
class RowTarget {
public:
  // After the header, with the output colour space chosen: may look at the
  // saved markers and ask for a smaller scale; a failure refuses the picture.
  virtual codec::PictureFailure header(jpeg_decompress_struct& info) = 0;
  // The output size once decoding starts; a failure refuses it.
  virtual codec::PictureFailure start(int width, int height) = 0;
  // Row y from the top, width * 3 bytes.
  virtual BYTE* row(int y) = 0;

protected:
  ~RowTarget() = default;
};

// The EXIF (APP1) and colour profile (APP2) markers are kept for the
// target's header() when saveMarkers. None, or why the bytes do not decode
// or the target refused them. A file cut off in its pixels still decodes:
// the library fills in what is missing.
codec::PictureFailure decode(const BYTE* data, std::size_t size, RowTarget& target,
                             bool saveMarkers);

}  // namespace jpeg_decode
