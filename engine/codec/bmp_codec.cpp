// BMP file images and packed DIBs to and from member bitmaps.

#include <cstring>
#include <vector>

#include "engine/cast/memberdata.h"
#include "engine/codec/image_limits.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr WORD kBmType = 0x4D42;  // "BM"
constexpr DWORD kBitFields = 3;
constexpr std::size_t kBitFieldMasksSize = 12;

memberdata::b_data nothingDecoded() {
  memberdata::b_data record;
  record.transparent = 0;
  record.labelJump = 0;
  return record;
}

bool supportedDepth(int bpp) { return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32; }

// True when [offset, offset + length) lies inside size bytes.
bool fits(std::size_t offset, std::size_t length, std::size_t size) {
  return offset <= size && length <= size - offset;
}

}  // namespace

memberdata::b_data memberdata::BMPRead(const void* data, std::size_t size, int packed) {
  const auto* bytes = static_cast<const BYTE*>(data);
  if (!bytes) return nothingDecoded();

  std::size_t headerAt = 0;
  BITMAPFILEHEADER fileHeader{};
  if (!packed) {
    if (size < kFileHeaderSize) return nothingDecoded();
    std::memcpy(&fileHeader, bytes, kFileHeaderSize);
    if (fileHeader.bfType != kBmType) return nothingDecoded();
    headerAt = kFileHeaderSize;
  }
  if (!fits(headerAt, kInfoHeaderSize, size)) return nothingDecoded();
  BITMAPINFOHEADER info;
  std::memcpy(&info, bytes + headerAt, kInfoHeaderSize);
  if (info.biSize < kInfoHeaderSize || !fits(headerAt, info.biSize, size)) return nothingDecoded();

  const int bpp = info.biBitCount;
  if (!supportedDepth(bpp)) return nothingDecoded();
  // Compressed pixels cannot be copied as rows; bit-field masks are ignored.
  const bool bitFields = info.biCompression == kBitFields && bpp >= 24;
  if (info.biCompression != BI_RGB && !bitFields) return nothingDecoded();
  const long long width = info.biWidth;
  const long long height = info.biHeight < 0 ? -(long long)info.biHeight : info.biHeight;
  if (!image_limits::acceptable(width, height, bpp)) return nothingDecoded();

  const bool indexed = bpp <= 8;
  const std::size_t capacity = std::size_t(1) << (indexed ? bpp : 8);
  const std::size_t colors = info.biClrUsed ? info.biClrUsed : (indexed ? capacity : 0);
  if (colors > capacity) return nothingDecoded();
  std::size_t tableAt = headerAt + info.biSize;
  if (bitFields && info.biSize == kInfoHeaderSize) tableAt += kBitFieldMasksSize;
  if (!fits(tableAt, colors * 4, size)) return nothingDecoded();

  const std::size_t rowBytes = image_limits::rowBytes(int(width), bpp);
  const std::size_t pixelBytes = rowBytes * std::size_t(height);
  const std::size_t pixelsAt = packed ? tableAt + colors * 4 : fileHeader.bfOffBits;
  if (!fits(pixelsAt, pixelBytes, size)) return nothingDecoded();

  std::vector<RGBQUAD> table(colors);
  if (indexed && colors) std::memcpy(table.data(), bytes + tableAt, colors * 4);

  b_data record;
  HBITMAP bitmap = Bitmap::create(int(width), int(height), bpp, table.data(), int(table.size()));
  if (!bitmap) return nothingDecoded();
  if (indexed) {
    std::vector<PALETTEENTRY> entries;
    for (const RGBQUAD& q : table)
      entries.push_back(PALETTEENTRY{q.rgbRed, q.rgbGreen, q.rgbBlue, 1});
    record.palette = CreatePalette(entries.data(), int(entries.size()));
  }

  // Positive heights store the bottom row first; negative ones the top row.
  const bool bottomUp = info.biHeight > 0;
  const BYTE* pixels = bytes + pixelsAt;
  for (int i = 0; i < int(height); ++i) {
    const int y = bottomUp ? int(height) - 1 - i : i;
    std::memcpy(bitmap->row(y), pixels + rowBytes * std::size_t(i), rowBytes);
  }
  record.source = bitmap;
  return record;
}

long memberdata::BMPWrite(CFile* file, HBITMAP bitmap, HPALETTE palette, int packed) {
  if (!file || !bitmap) return 0;
  const int width = bitmap->width();
  const int height = bitmap->height();
  const int bpp = bitmap->bitsPerPixel();
  const long rowBytes = bitmap->stride();

  std::vector<RGBQUAD> table;
  if (palette) {
    for (const PALETTEENTRY& e : palette->entries()) {
      if (table.size() == 256) break;
      table.push_back(RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0});
    }
  } else if (bpp <= 8) {
    // An indexed picture without its colours would be read back wrongly.
    table = bitmap->colorTable();
  }
  const long n = long(table.size());

  if (!packed) {
    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = kBmType;
    fileHeader.bfSize = DWORD(height * rowBytes + 4 * n + 54);
    fileHeader.bfOffBits = DWORD(4 * n + 54);
    file->Write(&fileHeader, kFileHeaderSize);
  }
  BITMAPINFOHEADER info{};
  info.biSize = kInfoHeaderSize;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = WORD(bpp);
  info.biCompression = BI_RGB;
  info.biClrUsed = DWORD(n);
  info.biClrImportant = DWORD(n);
  file->Write(&info, kInfoHeaderSize);
  if (n) file->Write(table.data(), UINT(4 * n));
  for (int y = height - 1; y >= 0; --y) file->Write(bitmap->row(y), UINT(rowBytes));
  return (packed ? 0 : long(kFileHeaderSize)) + long(kInfoHeaderSize) + 4 * n + height * rowBytes;
}
