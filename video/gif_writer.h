#pragma once
// The GIF file around the frames: one global palette, a loop that never
// ends, and per frame only the rectangle that changed, drawn over the last
// frame with its unchanged pixels transparent. A frame that changes nothing
// lengthens the one before it.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "video/gif_dither.h"
#include "video/gif_lzw.h"

namespace video {

class GifWriter {
public:
  GifWriter(std::FILE* file, const GifPalette& palette, int width, int height);

  bool begin();
  // One tick's frame, RGBA rows of width × 4 bytes, shown from
  // `startHundredths` of a second.
  bool add(const std::uint8_t* rgba, std::int64_t startHundredths);
  // Writes the last frame, lasting until `endHundredths`, and the trailer.
  bool finish(std::int64_t endHundredths);

private:
  bool writePending(std::int64_t endHundredths);
  bool put(const std::vector<std::uint8_t>& bytes);

  std::FILE* m_file;
  GifPalette m_palette;
  int m_width;
  int m_height;
  GifDither m_dither;
  GifLzwEncoder m_lzw;
  std::vector<std::uint8_t> m_indices;
  // The frame waiting for its length: coded bytes after the delay field.
  bool m_hasPending = false;
  std::int64_t m_pendingStart = 0;
  PixelRect m_pendingRect;
  std::vector<std::uint8_t> m_pendingPixels;
  std::vector<std::uint8_t> m_bytes;
};

}  // namespace video
