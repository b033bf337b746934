/*
 * Builds in-memory pictures and the Windows-style handle calls over them. create validates size
 * and depth, computes the padded stride, and allocates the pixels before the object. The
 * destructor frees the pixels with the size recomputed from stride and height, which never change
 * after create.
 */
#include "platform/bitmap.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/pixel_memory.h"

namespace {

bool supportedDepth(int bpp) {
  return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

}  // namespace

Bitmap* Bitmap::create(int width, int height, int bitsPerPixel, const RGBQUAD* colors,
                       int colorCount) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  if (!supportedDepth(bitsPerPixel)) return nullptr;
  const int stride = strideFor(width, bitsPerPixel);
  // Example: width 100 at 24 bits gives ((2400 + 31) / 32) * 4 = 300 bytes a row; the product is
  // taken in size_t, because kMaxSide rows of a 32-bit row would overflow int.
  const std::size_t size = std::size_t(stride) * std::size_t(height);
  if (size > kMaxBytes) return nullptr;
  auto* bits = static_cast<BYTE*>(platform::allocatePixelMemory(size));
  if (!bits) return nullptr;
  auto* bitmap = new (std::nothrow) Bitmap;
  // The pixel memory goes back with the same size it was allocated with.
  if (!bitmap) {
    platform::freePixelMemory(bits, size);
    return nullptr;
  }
  bitmap->m_width = width;
  bitmap->m_height = height;
  bitmap->m_bpp = bitsPerPixel;
  bitmap->m_stride = stride;
  bitmap->m_bits = bits;
  bitmap->setColorTable(colors, colorCount);
  return bitmap;
}

Bitmap* Bitmap::createMask(int width, int height) {
  static const RGBQUAD kBlackWhite[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  Bitmap* mask = create(width, height, 1, kBlackWhite, 2);
  if (mask) mask->m_mask = true;
  return mask;
}

Bitmap::~Bitmap() { platform::freePixelMemory(m_bits, imageSize()); }

void Bitmap::setColorTable(const RGBQUAD* colors, int count) {
  m_colors.clear();
  // Depths above 8 keep an empty table. With no colours, a 4-bit picture gets 16 zeroed entries;
  // 300 colours at 8 bits are cut to 256, while fewer than 2^bpp keep just that count.
  if (m_bpp > 8) return;
  const int capacity = 1 << m_bpp;
  if (!colors || count <= 0) {
    m_colors.assign(std::size_t(capacity), RGBQUAD{0, 0, 0, 0});
    return;
  }
  if (count > capacity) count = capacity;
  m_colors.assign(colors, colors + count);
}

HBITMAP CreateDIBSection(const BITMAPINFOHEADER& header, const RGBQUAD* colors, int colorCount,
                         void** bits) {
  if (bits) *bits = nullptr;
  if (header.biCompression != BI_RGB) return nullptr;
  // INT_MIN has no positive counterpart.
  if (header.biHeight == -0x7fffffff - 1) return nullptr;
  // The sign is dropped: -20 and 20 both make 20 rows, stored top-down.
  const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  Bitmap* bitmap = Bitmap::create(header.biWidth, height, header.biBitCount, colors, colorCount);
  if (bitmap && bits) *bits = bitmap->bits();
  return bitmap;
}

int GetObject(HBITMAP bitmap, BITMAP* out) {
  if (!bitmap || !out) return 0;
  out->bmType = 0;
  out->bmWidth = bitmap->width();
  out->bmHeight = bitmap->height();
  out->bmWidthBytes = bitmap->stride();
  out->bmPlanes = 1;
  out->bmBitsPixel = WORD(bitmap->bitsPerPixel());
  out->bmBits = bitmap->bits();
  return int(sizeof(BITMAP));
}

void DeleteObject(HBITMAP bitmap) { delete bitmap; }
