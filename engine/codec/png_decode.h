#pragma once
// The one PNG decoder behind both PNG readers: the engine's packed DIB reader
// and the picture import. It reads from memory, trusts no size in the file,
// and delivers the rows where its caller says.

#include <cstddef>
#include <vector>

#include "engine/codec/picture_failure.h"
#include "platform/wintypes.h"

namespace png_decode {

constexpr std::size_t kSignatureSize = 8;

// True when the bytes start as a PNG file does.
bool hasSignature(const BYTE* data, std::size_t size);

struct Options {
  // Palette indexes as the file packs them (1, 4 or 8 bits), else a byte each.
  bool packedIndexes = false;
  // Blue, green, red, alpha where the file has transparency; else the
  // transparency is dropped.
  bool keepAlpha = false;
  // The largest ancillary chunk read; 0 keeps libpng's own limit.
  std::size_t maxChunkBytes = 0;
};

// The picture and the layout of the rows it is delivered in.
struct Layout {
  int width = 0;
  int height = 0;
  // A palette picture of indexBits (1, 4 or 8) bits: rows of indexes, packed
  // or a byte each as asked; everything else is blue, green, red (and alpha).
  bool indexed = false;
  int indexBits = 8;
  int channels = 3;          // 1 indexes, 3 blue green red, 4 with alpha
  std::size_t rowBytes = 0;  // of one delivered row
  std::vector<RGBQUAD> palette;
  std::vector<BYTE> paletteAlpha;  // one per palette entry; empty when all are opaque
  std::vector<BYTE> iccProfile;
};

// Where the rows go.
class RowTarget {
public:
  // Given the layout before any pixel is read: top-down pointers to
  // layout.height rows of at least layout.rowBytes each, or why not.
  virtual codec::PictureFailure rows(const Layout& layout, std::vector<BYTE*>& rows) = 0;

protected:
  ~RowTarget() = default;
};

// None, or why the bytes are no PNG, do not decode or were refused.
codec::PictureFailure decode(const BYTE* data, std::size_t size, const Options& options,
                             RowTarget& target);

}  // namespace png_decode
