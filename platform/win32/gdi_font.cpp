/*
 * Loads a system font at one pixel size through GDI and turns it into plain metrics, one-bit glyph
 * bitmaps and advances. `open` builds a `LOGFONTW` from the request, creates the font in a memory
 * DC, and selects it there for the object's whole life. It then reads text metrics, and outline
 * metrics when the font has them. `glyph` and `advance` query that same DC under the object's
 * mutex. The destructor restores the DC's previous object before releasing the font and the DC.
 */
#include <windows.h>

#include <algorithm>

#include "platform/win32/gdi_font.h"
#include "platform/win32/system_files.h"

namespace platform::win32 {

namespace {

// Bound on the requested height and width in pixels; the height keeps its sign through the clamp.
constexpr int kMaxPixelSize = 2048;
// `FIXED` values are written as {fraction, whole}, so this puts 1.0 on the diagonal: glyphs come
// back untransformed.
const MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

// The first call measures the text including its terminator, so n <= 1 means empty or a failed
// conversion. The string is sized without the terminator, and the second call writes its n bytes
// into the string's own terminator slot.
std::string utf8Of(const wchar_t* wide) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return {};
  std::string utf8(std::size_t(n - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), n, nullptr, nullptr);
  return utf8;
}

// UTF-16 of one code point.
std::wstring wideOf(char32_t code) {
  // Worked example: U+1F600 becomes 0xF600 after the subtraction, which gives the pair 0xD83D,
  // 0xDE00.
  if (code < 0x10000) return std::wstring(1, wchar_t(code));
  code -= 0x10000;
  return {wchar_t(0xD800 + (code >> 10)), wchar_t(0xDC00 + (code & 0x3FF))};
}

}  // namespace

// The returned object owns the DC and the font; its metrics are filled once here and never change
// afterwards.
std::unique_ptr<GdiFont> GdiFont::open(const GdiFontRequest& request) {
  LOGFONTW logFont{};
  logFont.lfHeight = std::clamp(request.height, -kMaxPixelSize, kMaxPixelSize);
  logFont.lfWidth = std::clamp(request.width, 0, kMaxPixelSize);
  logFont.lfWeight = std::clamp(request.weight, 0, 1000);
  logFont.lfItalic = request.italic;
  logFont.lfUnderline = request.underline;
  logFont.lfStrikeOut = request.strikeOut;
  logFont.lfCharSet = BYTE(request.charSet);
  logFont.lfOutPrecision = OUT_TT_PRECIS;
  // One bit deep, as every mask of the engine.
  logFont.lfQuality = NONANTIALIASED_QUALITY;
  const std::wstring face = widePath(request.face);
  // At most 31 characters are copied, and the zeroed record keeps the name terminated.
  face.copy(logFont.lfFaceName, LF_FACESIZE - 1);

  std::unique_ptr<GdiFont> font(new GdiFont);
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT handle = dc ? CreateFontIndirectW(&logFont) : nullptr;
  // On failure `font` still has a null `m_dc`, so its destructor does nothing when it is released
  // here.
  if (!handle) {
    if (dc) DeleteDC(dc);
    return nullptr;
  }
  font->m_dc = dc;
  font->m_font = handle;
  // The DC's previous object is saved so the destructor can put it back before deleting the font.
  font->m_previous = SelectObject(dc, handle);

  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  GdiFontMetrics& m = font->m_metrics;
  m.height = tm.tmHeight;
  m.ascent = tm.tmAscent;
  m.descent = tm.tmDescent;
  m.internalLeading = tm.tmInternalLeading;
  m.externalLeading = tm.tmExternalLeading;
  m.aveCharWidth = tm.tmAveCharWidth;
  m.maxCharWidth = tm.tmMaxCharWidth;
  m.weight = tm.tmWeight;
  // Fallbacks for fonts without outline metrics: the box spans the widest character, the underline
  // sits half the descent below the baseline, and the strikeout sits a third of the ascent above
  // it. For example, descent 5 gives underline offset 2, and ascent 15 gives strike offset -5.
  m.boxLeft = 0;
  m.boxRight = tm.tmMaxCharWidth;
  m.typoAscent = tm.tmAscent;
  m.typoDescent = -tm.tmDescent;
  m.underlineOffset = std::max(1, int(tm.tmDescent) / 2);
  m.strikeOffset = -int(tm.tmAscent / 3);
  // Called with no buffer, it returns the size needed; anything smaller than the record means the
  // font has no outline metrics.
  const UINT size = GetOutlineTextMetricsW(dc, 0, nullptr);
  if (size >= sizeof(OUTLINETEXTMETRICW)) {
    std::vector<BYTE> bytes(size);
    auto* otm = reinterpret_cast<OUTLINETEXTMETRICW*>(bytes.data());
    if (GetOutlineTextMetricsW(dc, size, otm)) {
      m.boxLeft = otm->otmrcFontBox.left;
      m.boxRight = otm->otmrcFontBox.right;
      m.typoAscent = otm->otmAscent;
      m.typoDescent = otm->otmDescent;
      m.underlineThickness = std::max(1, int(otm->otmsUnderscoreSize));
      // Lines stay inside the cell so that the opaque box covers them.
      m.underlineOffset = std::clamp(-int(otm->otmsUnderscorePosition), 1,
                                     std::max(1, int(tm.tmDescent) - m.underlineThickness));
      m.strikeThickness = std::max(1, int(otm->otmsStrikeoutSize));
      // The strikeout position is measured upward, so the offset comes out negative, meaning rows
      // above the baseline.
      m.strikeOffset = -int(otm->otmsStrikeoutPosition);
      // `otmpFamilyName` is a byte offset from the start of this buffer, not a pointer.
      m.family =
          utf8Of(reinterpret_cast<const wchar_t*>(bytes.data() + std::size_t(otm->otmpFamilyName)));
    }
  }
  // Raster fonts, or a failed outline query, report no family, so the requested face name stands
  // in.
  if (m.family.empty()) m.family = request.face;
  return font;
}

GdiFont::~GdiFont() {
  if (!m_dc) return;
  SelectObject(HDC(m_dc), HGDIOBJ(m_previous));
  DeleteObject(HGDIOBJ(m_font));
  DeleteDC(HDC(m_dc));
}

GdiGlyph GdiFont::glyph(char32_t code) {
  // Every glyph and advance query goes through the one DC and its selected font, so callers on
  // different threads are serialised here.
  std::lock_guard lock(m_mutex);
  GdiGlyph glyph;
  GLYPHMETRICS gm{};
  const std::wstring wide = wideOf(code);
  // Characters outside the basic plane go through the glyph index.
  UINT format = GGO_BITMAP;
  UINT which = wide[0];
  if (wide.size() > 1) {
    WORD index = 0;
    if (GetGlyphIndicesW(HDC(m_dc), wide.c_str(), int(wide.size()), &index, 0) == GDI_ERROR)
      return glyph;
    format |= GGO_GLYPH_INDEX;
    which = index;
  }
  // With a zero-size buffer this returns the bitmap's byte count and fills the metrics.
  const DWORD size = GetGlyphOutlineW(HDC(m_dc), which, format, &gm, 0, nullptr, &kIdentity);
  if (size == GDI_ERROR) return glyph;
  glyph.advance = gm.gmCellIncX;
  glyph.left = gm.gmptGlyphOrigin.x;
  // The origin's y is measured upward from the baseline, so it is the distance to the top row.
  glyph.top = gm.gmptGlyphOrigin.y;
  // A blank glyph (a space) has no bits, only its advance.
  if (size == 0) return glyph;
  glyph.width = int(gm.gmBlackBoxX);
  glyph.rows = int(gm.gmBlackBoxY);
  // `GGO_BITMAP` rows are padded to whole 32-bit words. For example, width 10 gives (41 / 32) * 4
  // = 4 bytes, and width 33 gives 8 bytes.
  glyph.pitch = (glyph.width + 31) / 32 * 4;
  glyph.bits.assign(size, 0);
  // If the fill fails or the rows would overrun the buffer, the bitmap is dropped, but the advance
  // and origin already read are kept.
  if (GetGlyphOutlineW(HDC(m_dc), which, format, &gm, size, glyph.bits.data(), &kIdentity) ==
          GDI_ERROR ||
      std::size_t(glyph.pitch) * std::size_t(glyph.rows) > glyph.bits.size()) {
    glyph.width = glyph.rows = glyph.pitch = 0;
    glyph.bits.clear();
  }
  return glyph;
}

// Measures the code point as a string in the selected font; a failed call leaves the zeroed
// extent, so the result is 0.
int GdiFont::advance(char32_t code) {
  std::lock_guard lock(m_mutex);
  const std::wstring wide = wideOf(code);
  SIZE extent{};
  GetTextExtentPoint32W(HDC(m_dc), wide.c_str(), int(wide.size()), &extent);
  return extent.cx;
}

}  // namespace platform::win32
