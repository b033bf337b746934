/*
 * Converts between Qt images and packed DIBs, meaning a BITMAPINFOHEADER followed directly by
 * pixel rows. Writing builds the header itself and flips the rows into bottom-up order. Reading
 * goes through the engine's BMP reader, then blits that bitmap into a new 32-bit one so the result
 * is always RGB32.
 */
#include "studio/shell/widgets/packed_dib_image.h"

#include <cstring>

#include "engine/cast/memberdata.h"

std::vector<BYTE> packedDibFromImage(const QImage& source) {
  if (source.isNull()) return {};
  // RGB32 gives exactly four bytes per pixel, so a row needs no padding: a 100-pixel-wide image
  // gives rowBytes = 400.
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const int width = image.width();
  const int height = image.height();
  const std::size_t rowBytes = std::size_t(width) * 4;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = width;
  header.biHeight = height;  // bottom-up, as other programs expect
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  header.biSizeImage = DWORD(rowBytes * std::size_t(height));
  std::vector<BYTE> dib(sizeof(header) + header.biSizeImage);
  std::memcpy(dib.data(), &header, sizeof(header));
  BYTE* pixels = dib.data() + sizeof(header);
  for (int y = 0; y < height; ++y) {
    // Source row y goes to slot height-1-y. For a height of 3, y=0 lands in slot 2 and y=2 lands
    // in slot 0.
    std::memcpy(pixels + rowBytes * std::size_t(height - 1 - y), image.constScanLine(y), rowBytes);
  }
  return dib;
}

QImage imageFromPackedDib(const std::vector<BYTE>& dib) {
  // The engine's reader checks every length of the block.
  memberdata::b_data picture = memberdata::BMPRead(dib.data(), dib.size(), 1);
  if (!picture.source) return {};
  CDC source;
  source.CreateCompatibleDC(nullptr);
  HBITMAP previous = source.SelectObject(picture.source);
  const int width = picture.source->width();
  const int height = picture.source->height();
  HBITMAP work = Bitmap::create(width, height, 32);
  QImage image;
  if (work) {
    CDC target;
    target.CreateCompatibleDC(nullptr);
    HBITMAP before = target.SelectObject(work);
    target.BitBlt(0, 0, width, height, &source, 0, 0, SRCCOPY);
    // copy() detaches the image from work's pixels, which DeleteObject frees two lines later.
    image = QImage(work->bits(), width, height, work->stride(), QImage::Format_RGB32).copy();
    target.SelectObject(before);
    DeleteObject(work);
  }
  // Each DC gets back its earlier bitmap before the bitmaps it held are deleted.
  source.SelectObject(previous);
  DeleteObject(picture.source);
  if (picture.palette) DeleteObject(picture.palette);
  return image;
}
