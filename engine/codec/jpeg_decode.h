#pragma once
// The one JPEG decoder behind both JPEG readers: the engine's packed DIB
// reader and the picture import. It reads from memory, bounds the library's
// memory and delivers blue, green, red rows where its caller says; gray, RGB
// and CMYK files alike.

#include <cstddef>

#include "platform/wintypes.h"

struct jpeg_decompress_struct;

namespace jpeg_decode {

// Where the rows go.
class RowTarget {
public:
  // After the header, with the output colour space chosen: may look at the
  // saved markers and ask for a smaller scale; false refuses the picture.
  virtual bool header(jpeg_decompress_struct& info) = 0;
  // The output size once decoding starts; false refuses it.
  virtual bool start(int width, int height) = 0;
  // Row y from the top, width * 3 bytes.
  virtual BYTE* row(int y) = 0;

protected:
  ~RowTarget() = default;
};

// The EXIF (APP1) and colour profile (APP2) markers are kept for the
// target's header() when saveMarkers. False when the bytes do not decode or
// the target refuses them.
bool decode(const BYTE* data, std::size_t size, RowTarget& target, bool saveMarkers);

}  // namespace jpeg_decode
