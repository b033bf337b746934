#pragma once
// A font of the system's text service at one size, in plain types: the
// engine's records share names with the system's own header.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::win32 {

struct GdiFontRequest {
  int height = 0;  // negative: character height, positive: cell height
  int width = 0;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int charSet = 128;
  std::string face;  // UTF-8
};

struct GdiFontMetrics {
  int height = 0, ascent = 0, descent = 0, internalLeading = 0, externalLeading = 0;
  int aveCharWidth = 0, maxCharWidth = 0, weight = 0;
  int boxLeft = 0, boxRight = 0;                    // the font box's sides
  int typoAscent = 0, typoDescent = 0;              // y up
  int underlineOffset = 1, underlineThickness = 1;  // rows below the baseline
  int strikeOffset = 0, strikeThickness = 1;
  std::string family;  // UTF-8
};

// A glyph one bit deep; left/top from the pen on the baseline, rows top down.
struct GdiGlyph {
  int left = 0, top = 0, width = 0, rows = 0, pitch = 0, advance = 0;
  std::vector<unsigned char> bits;
};

class GdiFont {
public:
  // Null when the system makes no font of the request.
  static std::unique_ptr<GdiFont> open(const GdiFontRequest& request);
  ~GdiFont();
  GdiFont(const GdiFont&) = delete;
  GdiFont& operator=(const GdiFont&) = delete;

  const GdiFontMetrics& metrics() const { return m_metrics; }
  GdiGlyph glyph(char32_t code);
  int advance(char32_t code);

private:
  GdiFont() = default;
  std::mutex m_mutex;  // one drawing context for every thread
  void* m_dc = nullptr;
  void* m_font = nullptr;
  void* m_previous = nullptr;
  GdiFontMetrics m_metrics;
};

}  // namespace platform::win32
