#pragma once
// Pictures and members the benchmarks share.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/cast/memberdata.h"
#include "platform/bitmap.h"

// After our headers: the library defines TRUE and FALSE as macros.
#include <jpeglib.h>

namespace bench {

// A picture with some structure, so no routine meets only equal pixels.
inline HBITMAP patterned(int width, int height, int bpp, unsigned seed) {
  HBITMAP picture = Bitmap::create(width, height, bpp);
  unsigned value = seed;
  for (int y = 0; y < height; ++y) {
    BYTE* row = picture->row(y);
    for (int i = 0; i < picture->stride(); ++i) {
      value = value * 1103515245u + 12345u;
      row[i] = BYTE(i + y + (value >> 28));
    }
  }
  return picture;
}

// One row of a photo-like picture, top-down RGB: smooth light with texture
// and grain, different for every seed, so encoders and decoders do the work
// a photograph gives them.
inline void photoRow(BYTE* rgb, int width, int height, int y, unsigned seed) {
  unsigned noise = seed * 2654435761u + unsigned(y) * 40503u;
  const int texture = int(seed % 7 + 3);
  const int red = int(seed * 13 % 40);
  const int green = y * 180 / height + int(seed * 29 % 60);
  for (int x = 0; x < width; ++x, rgb += 3) {
    noise = noise * 1103515245u + 12345u;
    const int grain = int((noise >> 27) & 15) - 8;
    const int wave = ((x * texture + y * 5) >> 4) & 31;
    rgb[0] = BYTE(std::clamp(x * 200 / width + wave + grain + red, 0, 255));
    rgb[1] = BYTE(std::clamp(green + grain, 0, 255));
    rgb[2] = BYTE(std::clamp(((x + y) >> 3) % 128 + 60 + grain, 0, 255));
  }
}

inline std::vector<BYTE> photoLikeRgb(int width, int height, unsigned seed) {
  std::vector<BYTE> rgb(std::size_t(width) * std::size_t(height) * 3);
  for (int y = 0; y < height; ++y) {
    photoRow(rgb.data() + std::size_t(y) * std::size_t(width) * 3, width, height, y, seed);
  }
  return rgb;
}

// The photo-like picture as a camera writes it: JPEG of quality 90,
// progressive when asked. False when the file cannot be written.
inline bool writePhotoJpeg(const std::string& path, int width, int height, unsigned seed,
                           bool progressive = false) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<BYTE> row(std::size_t(width) * 3);
  while (info.next_scanline < info.image_height) {
    photoRow(row.data(), width, height, int(info.next_scanline), seed);
    JSAMPROW rows = row.data();
    jpeg_write_scanlines(&info, &rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return std::fclose(file) == 0;
}

// The cast owns the pictures afterwards.
inline void putMember(memberdata& cast, int slot, HBITMAP picture, HBITMAP mask = nullptr) {
  memberdata::b_data2& record = cast.slotRecord(slot);
  record.source = picture;
  record.display = picture;
  record.mask = mask;
}

}  // namespace bench
