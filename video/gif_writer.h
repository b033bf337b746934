#pragma once
// The GIF file around the frames: a global palette, a loop that never ends,
// and per frame only the rectangle that changed, drawn over the last frame
// with its unchanged pixels transparent. A frame whose changed pixels the
// global palette serves clearly worse than a palette of their own (a new
// photo, a transition's blend) carries that palette as its local table, made
// of exactly their colours when there are no more than a table holds. A
// frame that changes nothing lengthens the one before it.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "video/gif_changes.h"
#include "video/gif_dither.h"
#include "video/gif_lzw.h"
#include "video/gif_palette_search.h"

namespace video {

class GifWriter {
public:
  // `quality` (1 to 100) is the palette library's, for the frames' own
  // palettes.
  GifWriter(std::FILE* file, const GifPalette& palette, int width, int height, int quality);

  bool begin();
  // One tick's frame, RGBA rows of width × 4 bytes, shown from
  // `startHundredths` of a second.
  bool add(const std::uint8_t* rgba, std::int64_t startHundredths);
  // Writes the last frame, lasting until `endHundredths`, and the trailer.
  bool finish(std::int64_t endHundredths);

private:
  GifPaletteSearch& paletteFor(const std::uint8_t* rgba, int& keepShown, bool& local);
  bool writePending(std::int64_t endHundredths);
  bool put(const std::vector<std::uint8_t>& bytes);

  std::FILE* m_file;
  int m_width;
  int m_height;
  int m_quality;
  GifPaletteSearch m_global;
  std::optional<GifPaletteSearch> m_local;
  GifChangeTracker m_changes;
  FrameChanges m_changed;
  GifDither m_dither;
  GifLzwEncoder m_lzw;
  std::vector<std::uint8_t> m_indices;
  bool m_firstFrame = true;
  // The frame waiting for its length: coded bytes after the delay field.
  bool m_hasPending = false;
  std::int64_t m_pendingStart = 0;
  PixelRect m_pendingRect;
  std::vector<std::uint8_t> m_pendingPixels;
  std::optional<GifPalette> m_pendingPalette;  // its local table, if any
  int m_pendingTransparent = 0;
  std::vector<std::uint8_t> m_bytes;
};

}  // namespace video
