#pragma once
// Reading back what the picture importer made.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/codec/image_fixture_writer.h"
#include "engine/codec/import/picture_file.h"

namespace import_test {

inline picture_import::ImportedPicture imported(const std::vector<BYTE>& file,
                                                const picture_import::ImportOptions& options = {}) {
  auto picture = picture_import::importPictureBytes(file.data(), file.size(), options);
  EXPECT_TRUE(bool(picture)) << int(picture.failure());
  return picture ? *picture : picture_import::ImportedPicture{};
}

// The size of a packed DIB frame.
inline std::pair<int, int> sizeOf(const picture_import::ImportedFrame& frame) {
  const BITMAPINFOHEADER header = image_fixture::dibHeader(frame.image.bytes);
  return {header.biWidth, header.biHeight};
}

// 0x00RRGGBB of a 24-bit frame's pixel, y from the top.
inline DWORD rgbAt(const picture_import::ImportedFrame& frame, int x, int y) {
  const DWORD bgr = image_fixture::dibPixel24(frame.image.bytes, x, y);  // 0x00BBGGRR
  return (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
}

// Whether two colours differ by at most tolerance in every channel.
inline bool near(DWORD a, DWORD b, int tolerance) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > tolerance) return false;
  }
  return true;
}

}  // namespace import_test
