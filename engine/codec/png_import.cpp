// PNG files to packed DIB blocks: palette images of 1, 4 or 8 bits stay
// indexed, everything else becomes 24-bit blue, green, red without alpha.

#include <new>
#include <optional>
#include <vector>

#include "engine/codec/packed_dib.h"
#include "engine/codec/png_decode.h"
#include "engine/codec/size_limits.h"
#include "engine/codec/whole_file.h"
#include "engine/render/tavengine.h"

namespace {

// The decoded rows land straight in the block's bottom-up rows.
class DibTarget final : public png_decode::RowTarget {
public:
  codec::PictureFailure rows(const png_decode::Layout& layout, std::vector<BYTE*>& rows) override {
    const int bpp = layout.indexed ? layout.indexBits : 24;
    if (!size_limits::acceptable(layout.width, layout.height, bpp)) {
      return codec::PictureFailure::TooLarge;
    }
    try {
      dib.emplace(layout.width, layout.height, bpp,
                  layout.indexed ? layout.palette : std::vector<RGBQUAD>{});
      rows.resize(std::size_t(layout.height));
    } catch (const std::bad_alloc&) {
      return codec::PictureFailure::OutOfMemory;
    }
    if (layout.rowBytes > dib->rowBytes()) return codec::PictureFailure::Unsupported;
    for (int y = 0; y < layout.height; ++y) rows[std::size_t(y)] = dib->topRow(y);
    return codec::PictureFailure::None;
  }

  std::optional<PackedDib> dib;
};

}  // namespace

std::vector<BYTE> CTavEngine::GetPNG(const char* path) {
  std::vector<BYTE> bytes;
  if (!path || !codec::readWholeFile(path, size_limits::kMaxPixelBytes, &bytes)) return {};
  png_decode::Options options;
  options.packedIndexes = true;
  DibTarget target;
  if (png_decode::decode(bytes.data(), bytes.size(), options, target) !=
      codec::PictureFailure::None)
    return {};
  return target.dib->take();
}
