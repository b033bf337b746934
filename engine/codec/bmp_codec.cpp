// BMP file images and packed DIBs to and from member bitmaps.

#include <cstring>
#include <vector>

#include "engine/cast/memberdata.h"
#include "engine/codec/bmp_layout.h"
#include "engine/codec/size_limits.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr WORD kBmType = 0x4D42;  // "BM"
// The biCompression value for bit-field masks.
constexpr DWORD kBitFields = 3;
// Three DWORD masks, placed after a 40-byte info header when bit fields are used.
constexpr std::size_t kBitFieldMasksSize = 12;

// The record returned for every refusal: transparent and labelJump set to 0, other fields left at
// their defaults.
memberdata::b_data nothingDecoded() {
  memberdata::b_data record;
  record.transparent = 0;
  record.labelJump = 0;
  return record;
}

bool supportedDepth(int bpp) { return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32; }

// True when [offset, offset + length) lies inside size bytes.
bool fits(std::size_t offset, std::size_t length, std::size_t size) {
  // Written as a subtraction so that offset + length cannot overflow.
  return offset <= size && length <= size - offset;
}

}  // namespace

namespace codec {

// With packed set, the bytes begin at the info header, without the 14-byte file header.
std::optional<BmpLayout> readBmpLayout(const BYTE* bytes, std::size_t size, int packed) {
  if (!bytes) return std::nullopt;
  std::size_t headerAt = 0;
  BITMAPFILEHEADER fileHeader{};
  if (!packed) {
    if (size < kFileHeaderSize) return std::nullopt;
    std::memcpy(&fileHeader, bytes, kFileHeaderSize);
    if (fileHeader.bfType != kBmType) return std::nullopt;
    headerAt = kFileHeaderSize;
  }
  if (!fits(headerAt, kInfoHeaderSize, size)) return std::nullopt;
  BITMAPINFOHEADER info;
  std::memcpy(&info, bytes + headerAt, kInfoHeaderSize);
  // A biSize above 40 is allowed and its extra bytes skipped, but they must lie inside the buffer.
  if (info.biSize < kInfoHeaderSize || !fits(headerAt, info.biSize, size)) return std::nullopt;

  const int bpp = info.biBitCount;
  if (!supportedDepth(bpp)) return std::nullopt;
  // Compressed pixels cannot be copied as rows; bit-field masks are ignored.
  const bool bitFields = info.biCompression == kBitFields && bpp >= 24;
  if (info.biCompression != BI_RGB && !bitFields) return std::nullopt;
  const long long width = info.biWidth;
  // The sign only sets row order; negating in long long keeps the most negative int from
  // overflowing.
  const long long height = info.biHeight < 0 ? -(long long)info.biHeight : info.biHeight;
  if (!size_limits::acceptable(width, height, bpp)) return std::nullopt;

  const bool indexed = bpp <= 8;
  // Indexed depths allow 2^bpp entries, e.g. 16 at 4 bpp; 24 and 32 bpp allow up to 256, which are
  // checked but not kept.
  const std::size_t capacity = std::size_t(1) << (indexed ? bpp : 8);
  // biClrUsed 0 means a full table for indexed pictures and none otherwise.
  const std::size_t colors = info.biClrUsed ? info.biClrUsed : (indexed ? capacity : 0);
  if (colors > capacity) return std::nullopt;
  std::size_t tableAt = headerAt + info.biSize;
  // After a 40-byte header the three masks come before the colour table; a longer header holds
  // them within biSize.
  if (bitFields && info.biSize == kInfoHeaderSize) tableAt += kBitFieldMasksSize;
  // colors is at most 256 here, so colors * 4 cannot overflow.
  if (!fits(tableAt, colors * 4, size)) return std::nullopt;

  BmpLayout layout;
  layout.width = int(width);
  layout.height = int(height);
  layout.bpp = bpp;
  // Positive heights store the bottom row first; negative ones the top row.
  layout.bottomUp = info.biHeight > 0;
  layout.rowBytes = size_limits::rowBytes(int(width), bpp);
  // A packed DIB's pixels follow the table; a file image gives their offset in bfOffBits, whose
  // range the caller checks.
  layout.pixelsAt = packed ? tableAt + colors * 4 : fileHeader.bfOffBits;
  // Tables of 24- and 32-bit images are dropped.
  layout.colors.resize(indexed ? colors : 0);
  if (!layout.colors.empty()) std::memcpy(layout.colors.data(), bytes + tableAt, colors * 4);
  return layout;
}

memberdata::b_data createBmpPicture(const BmpLayout& layout) {
  memberdata::b_data record;
  record.source = Bitmap::create(layout.width, layout.height, layout.bpp, layout.colors.data(),
                                 int(layout.colors.size()));
  // If Bitmap::create fails, the refusal record replaces this one.
  if (!record.source) return nothingDecoded();
  if (layout.bpp <= 8) {
    std::vector<PALETTEENTRY> entries;
    for (const RGBQUAD& q : layout.colors)
      entries.push_back(PALETTEENTRY{q.rgbRed, q.rgbGreen, q.rgbBlue, 1});
    record.palette = CreatePalette(entries.data(), int(entries.size()));
  }
  return record;
}

}  // namespace codec

memberdata::b_data memberdata::BMPRead(const void* data, std::size_t size, int packed) {
  const auto* bytes = static_cast<const BYTE*>(data);
  const std::optional<codec::BmpLayout> layout = codec::readBmpLayout(bytes, size, packed);
  // The pixel range is checked against the whole buffer before any picture is made.
  if (!layout || !fits(layout->pixelsAt, layout->pixelBytes(), size)) return nothingDecoded();
  b_data record = codec::createBmpPicture(*layout);
  if (!record.source) return nothingDecoded();
  const BYTE* pixels = bytes + layout->pixelsAt;
  // Stored row i fills picture row pictureRow(i), e.g. with height 3 and bottom-up rows, stored
  // row 0 fills picture row 2; rowBytes bytes are copied per row.
  for (int i = 0; i < layout->height; ++i) {
    std::memcpy(record.source->row(layout->pictureRow(i)), pixels + layout->rowBytes * std::size_t(i),
                layout->rowBytes);
  }
  return record;
}

namespace codec {

BITMAPINFOHEADER bmpInfoHeader(int width, int height, int bpp, std::size_t colors,
                               DWORD imageSize) {
  BITMAPINFOHEADER info{};
  // Always the 40-byte header with BI_RGB; the sign of the caller's height sets the row order.
  info.biSize = kInfoHeaderSize;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = WORD(bpp);
  info.biCompression = BI_RGB;
  info.biSizeImage = imageSize;
  info.biClrUsed = DWORD(colors);
  info.biClrImportant = DWORD(colors);
  return info;
}

std::vector<BYTE> bmpHeaderBytes(HBITMAP bitmap, HPALETTE palette, int packed) {
  const int width = bitmap->width();
  const int height = bitmap->height();
  const int bpp = bitmap->bitsPerPixel();
  const long rowBytes = bitmap->stride();

  std::vector<RGBQUAD> table;
  if (palette) {
    for (const PALETTEENTRY& e : palette->entries()) {
      // Entries past 256 are ignored.
      if (table.size() == 256) break;
      // Red-first palette entries become blue-first RGBQUADs with a zero reserved byte.
      table.push_back(RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0});
    }
  } else if (bpp <= 8) {
    // An indexed picture without its colours would be read back wrongly.
    table = bitmap->colorTable();
  }
  const long n = long(table.size());

  CMemFile headers;
  if (!packed) {
    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = kBmType;
    // 54 is the 14-byte file header plus the 40-byte info header, e.g. 100 rows of 320 bytes with
    // 256 colours give 32000 + 1024 + 54 = 33078.
    fileHeader.bfSize = DWORD(height * rowBytes + 4 * n + 54);
    fileHeader.bfOffBits = DWORD(4 * n + 54);
    headers.Write(&fileHeader, kFileHeaderSize);
  }
  // biClrUsed equals the table size, so readBmpLayout reads back exactly these entries; the height
  // passed is the bitmap's own.
  const BITMAPINFOHEADER info = bmpInfoHeader(width, height, bpp, std::size_t(n));
  headers.Write(&info, kInfoHeaderSize);
  if (n) headers.Write(table.data(), UINT(4 * n));
  return headers.Detach();
}

}  // namespace codec

long memberdata::BMPWrite(CFile* file, HBITMAP bitmap, HPALETTE palette, int packed) {
  if (!file || !bitmap) return 0;
  const std::vector<BYTE> headers = codec::bmpHeaderBytes(bitmap, palette, packed);
  file->Write(headers.data(), UINT(headers.size()));
  const long rowBytes = bitmap->stride();
  // Rows go out last to first: bottom row first, as a positive height stores them.
  for (int y = bitmap->height() - 1; y >= 0; --y) file->Write(bitmap->row(y), UINT(rowBytes));
  // The count is computed from the sizes, not measured in the file, and Write results are not
  // checked.
  return long(headers.size()) + bitmap->height() * rowBytes;
}
