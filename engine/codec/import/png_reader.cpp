// PNG files: 1-, 4- and 8-bit palette pictures stay indexed with their
// transparency per entry; everything else becomes blue, green, red, with an
// alpha channel when the file has transparency.

#include <new>

#include "engine/codec/import/picture_readers.h"
#include "engine/codec/png_decode.h"

namespace picture_import {

namespace {

// The decoder asks this target for row pointers once it knows the layout, then writes the rows
// straight into the picture's own pixels.
class PictureTarget final : public png_decode::RowTarget {
public:
  PictureFailure rows(const png_decode::Layout& layout, std::vector<BYTE*>& rows) override {
    Picture& picture = result.frames.emplace_back();
    // An ICC profile over kMaxProfileBytes is dropped; the picture still decodes.
    if (layout.iccProfile.size() <= size_limits::kMaxProfileBytes) {
      result.iccProfile = layout.iccProfile;
    }
    picture.palette = layout.palette;
    picture.paletteAlpha = layout.paletteAlpha;
    // The picture's rows hold exactly width × channels bytes, so a layout with any other row
    // length is refused.
    if (layout.rowBytes != std::size_t(layout.width) * std::size_t(layout.channels)) {
      return PictureFailure::Unsupported;
    }
    const PictureFailure failure = allocate(picture, layout.width, layout.height, layout.channels);
    if (failure != PictureFailure::None) return failure;
    if (layout.indexed) picture.indexBits = layout.indexBits;
    try {
      rows.resize(std::size_t(layout.height));
    } catch (const std::bad_alloc&) {
      return PictureFailure::OutOfMemory;
    }
    // Each pointer addresses the picture's own row, so the pointers stay valid while result holds
    // the frame.
    for (int y = 0; y < layout.height; ++y) rows[std::size_t(y)] = picture.row(y);
    return PictureFailure::None;
  }

  DecodedPicture result;
};

}  // namespace

ReadResult readPng(const BYTE* data, std::size_t size) {
  png_decode::Options options;
  options.keepAlpha = true;
  options.maxChunkBytes = size_limits::kMaxProfileBytes;
  PictureTarget target;
  const PictureFailure failure = png_decode::decode(data, size, options, target);
  if (failure != PictureFailure::None) return failure;
  // The decoded picture is moved out of the target.
  return std::move(target.result);
}

}  // namespace picture_import
