/*
 * Builds text faces on Windows from the system's fonts. open() turns a LOGFONTA into a GdiFont
 * request, copies the font's metrics into the face's text metrics and line positions, and keeps
 * the GdiFont in the size record. glyph() and advance() share one mutex and cache per character;
 * on a miss they call render() and measure(), which both ask the stored GdiFont.
 */
#include <string>

#include "platform/encoding.h"
#include "platform/font_face.h"
#include "platform/win32/gdi_font.h"

// Text members take the system's own fonts on Windows. The header's size
// record holds the system font here.
struct FreeTypeSize {
  std::unique_ptr<platform::win32::GdiFont> font;
};

std::unique_ptr<FontFace> FontFace::open(const LOGFONTA& logFont) {
  platform::win32::GdiFontRequest request;
  request.height = logFont.lfHeight;
  request.width = logFont.lfWidth;
  request.weight = logFont.lfWeight;
  request.italic = logFont.lfItalic != 0;
  request.underline = logFont.lfUnderline != 0;
  request.strikeOut = logFont.lfStrikeOut != 0;
  request.charSet = logFont.lfCharSet;
  // The name field is fixed-width, so it is cut at its first NUL, or kept whole when it has none,
  // and then turned from CP932 to UTF-8.
  const std::string_view face(logFont.lfFaceName, LF_FACESIZE);
  request.face = platform::cp932ToUtf8(face.substr(0, face.find('\0')));
  auto font = platform::win32::GdiFont::open(request);
  if (!font) return nullptr;

  std::unique_ptr<FontFace> result(new FontFace);
  const platform::win32::GdiFontMetrics& m = font->metrics();
  result->m_family = m.family;
  TEXTMETRICA& tm = result->m_metrics.otmTextMetrics;
  tm.tmHeight = m.height;
  tm.tmAscent = m.ascent;
  tm.tmDescent = m.descent;
  tm.tmInternalLeading = m.internalLeading;
  tm.tmExternalLeading = m.externalLeading;
  tm.tmAveCharWidth = m.aveCharWidth;
  tm.tmMaxCharWidth = m.maxCharWidth;
  tm.tmWeight = m.weight;
  // These three come from the request, not from the font that was found.
  tm.tmItalic = request.italic;
  tm.tmUnderlined = request.underline;
  tm.tmStruckOut = request.strikeOut;
  // As on Linux the box is as tall as a line.
  result->m_metrics.otmrcFontBox = RECT{m.boxLeft, m.ascent, m.boxRight, -m.descent};
  result->m_metrics.otmAscent = m.typoAscent;
  result->m_metrics.otmDescent = m.typoDescent;
  result->m_underlineOffset = m.underlineOffset;
  result->m_underlineThickness = m.underlineThickness;
  result->m_strikeOffset = m.strikeOffset;
  result->m_strikeThickness = m.strikeThickness;
  result->m_size = std::make_unique<FreeTypeSize>();
  result->m_size->font = std::move(font);
  return result;
}

FontFace::~FontFace() = default;

const GlyphImage& FontFace::glyph(char32_t code) {
  std::lock_guard lock(m_cacheMutex);
  auto found = m_cache.find(code);
  // The returned reference points into the cache and the glyph is drawn while the lock is held.
  if (found != m_cache.end()) return found->second;
  return m_cache.emplace(code, render(code)).first->second;
}

int FontFace::advance(char32_t code) {
  std::lock_guard lock(m_cacheMutex);
  // A cached glyph already carries its advance; other characters are measured without drawing and
  // kept apart in m_advances.
  if (auto found = m_cache.find(code); found != m_cache.end()) return found->second.advance;
  if (auto found = m_advances.find(code); found != m_advances.end()) return found->second;
  return m_advances.emplace(code, measure(code)).first->second;
}

// Runs with m_cacheMutex held by advance().
int FontFace::measure(char32_t code) { return m_size->font->advance(code); }

GlyphImage FontFace::render(char32_t code) {
  platform::win32::GdiGlyph drawn = m_size->font->glyph(code);
  GlyphImage image;
  image.left = drawn.left;
  image.top = drawn.top;
  image.width = drawn.width;
  image.rows = drawn.rows;
  image.pitch = drawn.pitch;
  image.advance = drawn.advance;
  // The bitmap is copied out of the GDI glyph, so the cached image owns its bits.
  image.bits.assign(drawn.bits.begin(), drawn.bits.end());
  return image;
}
