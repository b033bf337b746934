// JPEG files to 24-bit packed DIB blocks.

#include <cstdio>
#include <new>
#include <optional>
#include <vector>

#include "engine/codec/jpeg_decode.h"
#include "engine/codec/packed_dib.h"
#include "engine/codec/size_limits.h"
#include "engine/codec/whole_file.h"
#include "engine/render/tavengine.h"

// After our headers: the library defines TRUE and FALSE as macros.
#include <jpeglib.h>

namespace {

// The decoded rows land straight in the block's bottom-up rows.
class DibTarget final : public jpeg_decode::RowTarget {
public:
  codec::PictureFailure header(jpeg_decompress_struct& info) override {
    return size_limits::acceptable(info.image_width, info.image_height, 24)
               ? codec::PictureFailure::None
               : codec::PictureFailure::TooLarge;
  }
  codec::PictureFailure start(int width, int height) override {
    try {
      dib.emplace(width, height, 24, std::vector<RGBQUAD>{});
    } catch (const std::bad_alloc&) {
      return codec::PictureFailure::OutOfMemory;
    }
    return codec::PictureFailure::None;
  }
  BYTE* row(int y) override { return dib->topRow(y); }

  std::optional<PackedDib> dib;
};

}  // namespace

std::vector<BYTE> CTavEngine::GetJPG(const char* path) {
  std::vector<BYTE> bytes;
  if (!path || !codec::readWholeFile(path, size_limits::kMaxPixelBytes, &bytes)) return {};
  DibTarget target;
  if (jpeg_decode::decode(bytes.data(), bytes.size(), target, false) != codec::PictureFailure::None)
    return {};
  return target.dib->take();
}
