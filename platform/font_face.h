#pragma once
// The text service behind Font: face resolution through fontconfig and
// one-bit glyph images from FreeType.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/font.h"

// A font file chosen for a face name.
struct FaceFile {
  std::string path;
  int index = 0;
  std::string family;  // the family fontconfig reports first
};

// Resolves a CP932 face name: the usual Japanese desktop faces go through our
// own table to the IPA fonts, other installed outline faces are used by name,
// and everything else falls back to a Japanese sans face. False only when no
// outline font is installed at all.
bool resolveFaceFile(std::string_view cp932FaceName, bool bold, bool italic, FaceFile* out);

// The installed outline families (UTF-8) whose names fit a font record:
// those with Japanese glyphs first, each part in name order.
std::vector<std::string> installedFontFamilies();

// One glyph as a one-bit image, 1 = ink. left/top place the image relative
// to the pen position on the baseline (top counts rows above the baseline).
struct GlyphImage {
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  int pitch = 0;  // bytes per row
  int advance = 0;
  std::vector<BYTE> bits;
};

struct FreeTypeSize;
struct FT_GlyphSlotRec_;

// A face at one pixel size with the record's style. Glyphs are cached; any
// thread may ask for them.
class FontFace {
public:
  // Null when no face could be loaded.
  static std::unique_ptr<FontFace> open(const LOGFONTA& logFont);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& family() const { return m_family; }
  const OUTLINETEXTMETRICA& metrics() const { return m_metrics; }
  const TEXTMETRICA& textMetrics() const { return m_metrics.otmTextMetrics; }
  // Rows below the baseline (negative: above) and thickness of the lines.
  int underlineOffset() const { return m_underlineOffset; }
  int underlineThickness() const { return m_underlineThickness; }
  int strikeOffset() const { return m_strikeOffset; }
  int strikeThickness() const { return m_strikeThickness; }

  const GlyphImage& glyph(char32_t code);
  // The pen advance alone: measuring text never renders its glyphs, which at
  // huge sizes would take long.
  int advance(char32_t code);

private:
  FontFace() = default;
  GlyphImage render(char32_t code);
  int measure(char32_t code);
  FT_GlyphSlotRec_* loadGlyph(char32_t code);  // with the FreeType lock held

  std::string m_family;
  OUTLINETEXTMETRICA m_metrics;
  int m_underlineOffset = 0;
  int m_underlineThickness = 1;
  int m_strikeOffset = 0;
  int m_strikeThickness = 1;
  int m_boldExtra = 0;                       // columns added by emboldening, 0 when not needed
  bool m_slant = false;                      // oblique transform when no italic file exists
  std::unique_ptr<FreeTypeSize> m_size;      // the chosen face
  std::unique_ptr<FreeTypeSize> m_fallback;  // Japanese face for missing glyphs
  std::mutex m_cacheMutex;
  std::unordered_map<char32_t, GlyphImage> m_cache;
  std::unordered_map<char32_t, int> m_advances;
};
