// Measuring and drawing CP932 text in a device context.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/dc_pixels.h"
#include "platform/encoding.h"
#include "platform/font_face.h"

namespace {

// The font of a context without one: a Japanese sans face with a 12-pixel
// cell (a zeroed record).
FontFace* faceOf(HFONT font) {
  // Every context without a usable font shares one static Font, built once from a zero-initialised
  // record. The result can still be null when that Font opened no face.
  if (font && font->face()) return font->face();
  static const Font defaultFont(LOGFONTA{});
  return defaultFont.face();
}

// Code points of valid UTF-8.
std::u32string decodeUtf8(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte alone sets the length: below 0x80 one byte, below 0xE0 two, below 0xF0 three,
    // otherwise four. For example, 0xE3 gives extra 2 and keeps its low four bits (0x3F >> 2 =
    // 0x0F).
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    // A sequence cut short by the end of the string keeps the bits gathered so far. The index
    // still moves past its full length, which ends the loop.
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    out += code;
    i += std::size_t(extra) + 1;
  }
  return out;
}

// One laid-out line: its code points and its width in pixels, which is the sum of the advances of
// its drawable characters.
struct TextLine {
  std::u32string chars;
  int width = 0;
};

// Control characters (line ends in a single line, tabs) take no room.
bool drawable(char32_t c) { return c >= 0x20 && c != 0x7F; }

// Converts the CP932 bytes to UTF-8 and then to code points. Width comes from the face's advance
// for each character, the same value the pen moves by when drawing.
TextLine layoutLine(FontFace& face, std::string_view cp932) {
  TextLine line;
  line.chars = decodeUtf8(platform::cp932ToUtf8(cp932));
  for (char32_t c : line.chars) {
    if (drawable(c)) line.width += face.advance(c);
  }
  return line;
}

// Lines end at "\r\n" or "\n"; the second byte of a CP932 character is never
// below 0x40, so the split can work on bytes. An empty text has no lines.
std::vector<TextLine> layoutLines(FontFace& face, std::string_view text, bool singleLine) {
  std::vector<TextLine> lines;
  if (text.empty()) return lines;
  if (singleLine) {
    // DT_SINGLELINE keeps any line-end bytes inside the one line, and drawable() then skips them.
    lines.push_back(layoutLine(face, text));
    return lines;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    std::size_t stop = end == std::string_view::npos ? text.size() : end;
    // Only a '\r' directly before '\n' is dropped: "a\r\nb" gives "a" and "b", while a lone '\r'
    // stays in the line as a control character.
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.push_back(layoutLine(face, text.substr(start, stop - start)));
    if (end == std::string_view::npos) break;
    // A trailing '\n' leaves start at the end, so one more empty line follows: "a\n" lays out as
    // two lines.
    start = end + 1;
  }
  return lines;
}

// A half-open pixel rectangle in long long, so offsets added to int coordinates cannot overflow.
// It is empty when either span holds no pixels.
struct Clip {
  long long left, top, right, bottom;
  bool empty() const { return left >= right || top >= bottom; }
};

// Intersects the glyph's rows and columns with the clip, relative to the glyph's origin, so only
// visible pixels are touched. For example, clip.left 10 and x0 7 start at column 3. Bits are read
// most significant first, eight columns per byte, with rows pitch bytes apart.
template <int Bpp>
void paintGlyph(Bitmap& bitmap, const GlyphImage& glyph, long long x0, long long y0,
                const Clip& clip, pixels::Value native) {
  const int rowStart = int(std::max<long long>(0, clip.top - y0));
  const int rowEnd = int(std::min<long long>(glyph.rows, clip.bottom - y0));
  const int colStart = int(std::max<long long>(0, clip.left - x0));
  const int colEnd = int(std::min<long long>(glyph.width, clip.right - x0));
  for (int gy = rowStart; gy < rowEnd; ++gy) {
    BYTE* row = bitmap.row(int(y0 + gy));
    const BYTE* ink = glyph.bits.data() + std::size_t(gy) * std::size_t(glyph.pitch);
    for (int gx = colStart; gx < colEnd; ++gx) {
      if ((ink[gx >> 3] >> (7 - (gx & 7))) & 1) pixels::write<Bpp>(row, int(x0 + gx), native);
    }
  }
}

// Rows run from the larger top to the smaller bottom, so a box lying wholly above or below the
// clip fills nothing.
void fillBox(Bitmap& bitmap, long long left, long long top, long long right, long long bottom,
             const Clip& clip, pixels::Value native) {
  const int x0 = int(std::max(left, clip.left));
  const int x1 = int(std::min(right, clip.right));
  const int y0 = int(std::max(top, clip.top));
  const int y1 = int(std::min(bottom, clip.bottom));
  for (int y = y0; y < y1; ++y) pixels::fillSpan(bitmap, y, x0, x1, native);
}

}  // namespace

// Returns the total height of the laid-out lines, or 0 for a null text, rect or face. The same
// height is returned when nothing gets drawn.
int CDC::DrawText(const char* text, int length, RECT* rect, UINT format) {
  if (!text || !rect) return 0;
  // A negative length means the text is NUL-terminated.
  const std::size_t size = length < 0 ? std::strlen(text) : std::size_t(length);
  FontFace* face = faceOf(m_font);
  if (!face) return 0;
  const TEXTMETRICA& metrics = face->textMetrics();
  const int lineHeight = metrics.tmHeight;
  const bool singleLine = (format & DT_SINGLELINE) != 0;
  const std::vector<TextLine> lines = layoutLines(*face, std::string_view(text, size), singleLine);
  // Heights past the int range cannot be drawn anyway.
  const int total =
      int(std::min<long long>((long long)lineHeight * (long long)lines.size(), 0x7FFFFFFF));
  // DT_CALCRECT draws nothing. It keeps rect's left and top and sets its size to the widest line
  // by the total height.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const TextLine& line : lines) widest = std::max(widest, line.width);
    rect->right = rect->left + widest;
    rect->bottom = rect->top + total;
    return total;
  }
  if (!m_bitmap || lines.empty()) return total;

  Bitmap& bitmap = *m_bitmap;
  const RECT area = drawableArea();
  Clip clip{area.left, area.top, area.right, area.bottom};
  // Without DT_NOCLIP, the clip is the drawable area intersected with rect.
  if (!(format & DT_NOCLIP)) {
    clip.left = std::max<long long>(clip.left, rect->left);
    clip.top = std::max<long long>(clip.top, rect->top);
    clip.right = std::min<long long>(clip.right, rect->right);
    clip.bottom = std::min<long long>(clip.bottom, rect->bottom);
  }
  if (clip.empty()) return total;

  long long y = rect->top;
  // Vertical placement applies only to single lines. For example, top 0, bottom 20 and line height
  // 12 give y 4.
  if (singleLine && (format & DT_VCENTER)) {
    y = rect->top + ((long long)rect->bottom - rect->top - lineHeight) / 2;
  } else if (singleLine && (format & DT_BOTTOM)) {
    y = (long long)rect->bottom - lineHeight;
  }
  // Both colours are converted to the bitmap's pixel format once, before any line is drawn.
  const pixels::Value ink = pixels::nativeOf(bitmap, pixels::rgbFromColor(m_textColor));
  const pixels::Value paper = pixels::nativeOf(bitmap, pixels::rgbFromColor(m_bkColor));
  const long long rectWidth = (long long)rect->right - rect->left;
  for (const TextLine& line : lines) {
    long long x = rect->left;
    // A line wider than rect starts left of it when centred. For example, width 100 and a line of
    // 30 give x = left + 35.
    if (format & DT_CENTER) {
      x = rect->left + (rectWidth - line.width) / 2;
    } else if (format & DT_RIGHT) {
      x = (long long)rect->right - line.width;
    }
    // The opaque background covers only this line's width and height, not the whole rect.
    if (m_bkMode == OPAQUE) fillBox(bitmap, x, y, x + line.width, y + lineHeight, clip, paper);
    const long long baseline = y + metrics.tmAscent;
    // withDepth passes the depth as a type, so paintGlyph is instantiated per depth and the pixel
    // loops carry no depth test.
    pixels::withDepth(bitmap.bitsPerPixel(), [&](auto depth) {
      long long pen = x;
      for (char32_t c : line.chars) {
        if (!drawable(c)) continue;
        const GlyphImage& glyph = face->glyph(c);
        // Glyphs without an image still move the pen by their advance, matching the width measured
        // in layout.
        if (!glyph.bits.empty()) {
          paintGlyph<decltype(depth)::value>(bitmap, glyph, pen + glyph.left, baseline - glyph.top,
                                             clip, ink);
        }
        pen += glyph.advance;
      }
    });
    // Underline and strike lines are drawn after the glyphs, each as a box offset from the
    // baseline and as wide as the line.
    if (metrics.tmUnderlined) {
      const long long top = baseline + face->underlineOffset();
      fillBox(bitmap, x, top, x + line.width, top + face->underlineThickness(), clip, ink);
    }
    if (metrics.tmStruckOut) {
      const long long top = baseline + face->strikeOffset();
      fillBox(bitmap, x, top, x + line.width, top + face->strikeThickness(), clip, ink);
    }
    y += lineHeight;
  }
  return total;
}

// Measures the text as one line without splitting at line ends, so the height is always that of a
// single line.
CSize CDC::GetTextExtent(const char* text, int length) const {
  FontFace* face = faceOf(m_font);
  if (!face || !text) return CSize(0, 0);
  const std::size_t size = length < 0 ? std::strlen(text) : std::size_t(length);
  const TextLine line = layoutLine(*face, std::string_view(text, size));
  return CSize(line.width, face->textMetrics().tmHeight);
}

BOOL CDC::GetTextMetrics(TEXTMETRICA* metrics) const {
  FontFace* face = faceOf(m_font);
  if (!face || !metrics) return FALSE;
  *metrics = face->textMetrics();
  return TRUE;
}

BOOL CDC::GetOutlineTextMetrics(OUTLINETEXTMETRICA* metrics) const {
  FontFace* face = faceOf(m_font);
  if (!face || !metrics) return FALSE;
  *metrics = face->metrics();
  return TRUE;
}
