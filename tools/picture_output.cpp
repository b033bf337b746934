/*
 * Saves a 32-bit Bitmap as BMP or PNG, chosen by the path's extension, through SafeSaveFile, whose
 * commit is called only after the picture was written. BMP output copies the picture into a 24-bit
 * bitmap and hands it to memberdata::BMPWrite; PNG output feeds RGB rows to libpng, whose write
 * callback goes to the same CFile.
 */
#include "tools/picture_output.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <vector>

#include "engine/cast/memberdata.h"
#include "platform/dc.h"
#include "platform/file.h"

namespace tool {

namespace {

std::string extensionOf(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  // Empty when there is no dot or the last dot is in a folder name, as in "dir.v2/file";
  // "Shot.PNG" gives "png".
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return {};
  std::string extension = path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return extension;
}

bool writeBmp(CFile& file, const Bitmap& picture) {
  HBITMAP copy = Bitmap::create(picture.width(), picture.height(), 24);
  if (!copy) return false;
  CDC source;
  CDC target;
  source.CreateCompatibleDC(nullptr);
  target.CreateCompatibleDC(nullptr);
  source.SelectObject(const_cast<Bitmap*>(&picture));
  target.SelectObject(copy);
  target.BitBlt(0, 0, picture.width(), picture.height(), &source, 0, 0, SRCCOPY);
  // Both bitmaps are deselected before BMPWrite reads the copy and before the copy is deleted.
  target.SelectObject(static_cast<HBITMAP>(nullptr));
  source.SelectObject(static_cast<HBITMAP>(nullptr));
  const long written = memberdata::BMPWrite(&file, copy, nullptr, 0);
  DeleteObject(copy);
  return written > 0;
}

void writePngBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* file = static_cast<CFile*>(png_get_io_ptr(png));
  // A failed write calls png_error, which jumps back to the setjmp in writePng.
  if (!file->Write(data, UINT(length))) png_error(png, "write failed");
}

// Nothing to flush, since each write goes directly to CFile::Write.
void flushPng(png_structp) {}

bool writePng(CFile& file, const Bitmap& picture) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> row(std::size_t(picture.width()) * 3);
  // The jump target is set after row exists, so on any libpng error control returns here, the png
  // structures are destroyed and false is returned.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_set_write_fn(png, &file, writePngBytes, flushPng);
  png_set_IHDR(png, info, png_uint_32(picture.width()), png_uint_32(picture.height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < picture.height(); ++y) {
    // Bits 16 to 23 of each pixel go out as red, 8 to 15 as green and 0 to 7 as blue, and the top
    // byte is dropped: 0x00FF8000 gives 255, 128, 0.
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(picture.row(y));
    for (int x = 0; x < picture.width(); ++x) {
      row[3 * x] = png_byte(pixels[x] >> 16);
      row[3 * x + 1] = png_byte(pixels[x] >> 8);
      row[3 * x + 2] = png_byte(pixels[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool isPictureFileName(const std::string& path) {
  const std::string extension = extensionOf(path);
  return extension == "bmp" || extension == "png";
}

bool writePictureFile(const std::string& path, const Bitmap& picture, std::string& error) {
  if (picture.bitsPerPixel() != 32) {
    error = path + ": only 32-bit pictures are written";
    return false;
  }
  SafeSaveFile save(path);
  if (!save.open()) {
    error = save.error().empty() ? path + ": cannot create the file" : save.error();
    return false;
  }
  // Any extension other than png is written as BMP.
  const bool written =
      extensionOf(path) == "png" ? writePng(save.file(), picture) : writeBmp(save.file(), picture);
  if (!written || !save.commit()) {
    error = save.error().empty() ? path + ": cannot write the file" : save.error();
    return false;
  }
  return true;
}

}  // namespace tool
