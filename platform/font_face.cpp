// FreeType faces at pixel sizes, rendered one bit deep: every mask in this
// system is one bit, so there is no anti-aliasing anywhere.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "platform/font_face.h"

namespace {

constexpr LONG kDefaultCellHeight = 12;
// Larger requests are clamped: the record comes from files.
constexpr long long kMaxPixelSize = 2048;
// Slant of the oblique transform, as a 16.16 fraction (about 12 degrees).
constexpr FT_Fixed kSlant = 0x3666;

// The FreeType library and every opened face, shared by the process. Faces
// are not thread-safe, so all FreeType calls hold the mutex.
struct FreeType {
  FreeType() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  ~FreeType() {
    for (auto& entry : faces) FT_Done_Face(entry.second);
    if (library) FT_Done_FreeType(library);
  }
  FT_Face face(const FaceFile& file) {
    const auto key = std::make_pair(file.path, file.index);
    auto found = faces.find(key);
    if (found != faces.end()) return found->second;
    FT_Face opened = nullptr;
    if (!library || FT_New_Face(library, file.path.c_str(), file.index, &opened) != 0) {
      return nullptr;
    }
    // Bitmap-only faces cannot be scaled, slanted or measured by outline.
    if (!FT_IS_SCALABLE(opened)) {
      FT_Done_Face(opened);
      return nullptr;
    }
    faces.emplace(key, opened);
    return opened;
  }

  std::mutex mutex;
  FT_Library library = nullptr;
  std::map<std::pair<std::string, int>, FT_Face> faces;
};

FreeType& freeType() {
  static FreeType instance;
  return instance;
}

LONG roundScaled(long long units, int ppem, int unitsPerEm) {
  return LONG(std::lround(double(units) * ppem / unitsPerEm));
}

}  // namespace

// One face with its own size object, so fonts of different sizes can share
// the face.
struct FreeTypeSize {
  FreeTypeSize(FT_Face f, int ppem) : face(f) {
    if (FT_New_Size(face, &size) != 0) {
      size = nullptr;
      return;
    }
    FT_Activate_Size(size);
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(ppem)) != 0) {
      FT_Done_Size(size);
      size = nullptr;
    }
  }
  ~FreeTypeSize() {
    if (size) FT_Done_Size(size);
  }
  bool ok() const { return size != nullptr; }

  FT_Face face;
  FT_Size size = nullptr;
};

std::unique_ptr<FontFace> FontFace::open(const LOGFONTA& logFont) {
  const bool bold = logFont.lfWeight >= 600;
  const bool italic = logFont.lfItalic != 0;
  FaceFile file;
  FaceFile fallbackFile;
  if (!resolveFaceFile(std::string_view(logFont.lfFaceName, LF_FACESIZE), bold, italic, &file)) {
    return nullptr;
  }
  const bool hasFallback = resolveFaceFile("", false, false, &fallbackFile) &&
                           (fallbackFile.path != file.path || fallbackFile.index != file.index);

  FreeType& ft = freeType();
  std::lock_guard lock(ft.mutex);
  FT_Face face = ft.face(file);
  if (!face) return nullptr;

  // The desktop's cell height is the OS/2 table's win ascent plus descent.
  const int unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000;
  long long ascentUnits = face->ascender;
  long long descentUnits = -face->descender;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    ascentUnits = os2->usWinAscent;
    descentUnits = os2->usWinDescent;
  }
  if (ascentUnits + descentUnits <= 0) {
    ascentUnits = unitsPerEm;
    descentUnits = 0;
  }
  const long long cellUnits = ascentUnits + descentUnits;

  // Negative heights give the em size, positive ones the cell height.
  long long requested = logFont.lfHeight == 0 ? kDefaultCellHeight : logFont.lfHeight;
  requested = std::clamp(requested, -kMaxPixelSize, kMaxPixelSize);
  int ppem;
  LONG ascent;
  LONG descent;
  if (requested < 0) {
    ppem = int(-requested);
    ascent = roundScaled(ascentUnits, ppem, unitsPerEm);
    descent = roundScaled(descentUnits, ppem, unitsPerEm);
  } else {
    ppem = std::max(1, int(std::lround(double(requested) * unitsPerEm / cellUnits)));
    ascent = LONG(std::lround(double(requested) * ascentUnits / cellUnits));
    descent = LONG(requested) - ascent;
  }

  std::unique_ptr<FontFace> result(new FontFace);
  result->m_size = std::make_unique<FreeTypeSize>(face, ppem);
  if (!result->m_size->ok()) return nullptr;
  if (hasFallback) {
    if (FT_Face fallback = ft.face(fallbackFile)) {
      result->m_fallback = std::make_unique<FreeTypeSize>(fallback, ppem);
      if (!result->m_fallback->ok()) result->m_fallback.reset();
    }
  }
  result->m_family = file.family;
  // fontconfig reports the requested style even for a face it would only
  // synthesise, so the file's own flags decide.
  result->m_slant = italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC);
  if (bold && !(face->style_flags & FT_STYLE_FLAG_BOLD)) {
    result->m_boldExtra = std::max(1, ppem / 24);
  }

  TEXTMETRICA& tm = result->m_metrics.otmTextMetrics;
  tm.tmAscent = ascent;
  tm.tmDescent = descent;
  tm.tmHeight = ascent + descent;
  tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - ppem);
  tm.tmExternalLeading = 0;
  tm.tmAveCharWidth = os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0
                          ? roundScaled(os2->xAvgCharWidth, ppem, unitsPerEm)
                          : (ppem + 1) / 2;
  tm.tmMaxCharWidth = roundScaled(face->max_advance_width, ppem, unitsPerEm) + result->m_boldExtra;
  tm.tmWeight = bold ? FW_BOLD : FW_NORMAL;
  tm.tmItalic = italic ? 1 : 0;
  tm.tmUnderlined = logFont.lfUnderline ? 1 : 0;
  tm.tmStruckOut = logFont.lfStrikeOut ? 1 : 0;

  // The font box in pixels, y up, widened by the slant and the emboldening.
  // Its height is the cell's: the IPA faces' boxes reach an eighth of an em
  // beyond their cells for a few tall glyphs, and text members use the box
  // height as the line pitch of their gradient bands.
  const FT_BBox& box = face->bbox;
  LONG left = LONG(std::floor(double(box.xMin) * ppem / unitsPerEm));
  LONG right = LONG(std::ceil(double(box.xMax) * ppem / unitsPerEm));
  const LONG top = ascent;
  const LONG bottom = -descent;
  if (result->m_slant) {
    const double slant = double(kSlant) / 65536.0;
    left = LONG(std::floor(left + slant * std::min<LONG>(bottom, 0)));
    right = LONG(std::ceil(right + slant * std::max<LONG>(top, 0)));
  }
  result->m_metrics.otmrcFontBox = RECT{left, top, right + result->m_boldExtra, bottom};
  long long typoAscent = face->ascender;
  long long typoDescent = face->descender;
  if (os2 && os2->version != 0xFFFF && os2->sTypoAscender - os2->sTypoDescender > 0) {
    typoAscent = os2->sTypoAscender;
    typoDescent = os2->sTypoDescender;
  }
  result->m_metrics.otmAscent = roundScaled(typoAscent, ppem, unitsPerEm);
  result->m_metrics.otmDescent = roundScaled(typoDescent, ppem, unitsPerEm);

  // Lines stay inside the cell so that the opaque box covers them.
  const int underlineThickness =
      std::max(1, int(roundScaled(face->underline_thickness, ppem, unitsPerEm)));
  int underlineOffset = int(roundScaled(-face->underline_position, ppem, unitsPerEm));
  underlineOffset = std::clamp(underlineOffset, 1, std::max(1, int(descent) - underlineThickness));
  result->m_underlineThickness = underlineThickness;
  result->m_underlineOffset = underlineOffset;
  if (os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
    result->m_strikeThickness =
        std::max(1, int(roundScaled(os2->yStrikeoutSize, ppem, unitsPerEm)));
    result->m_strikeOffset = -int(roundScaled(os2->yStrikeoutPosition, ppem, unitsPerEm));
  } else {
    result->m_strikeThickness = underlineThickness;
    result->m_strikeOffset = -int(ascent / 3);
  }
  return result;
}

FontFace::~FontFace() {
  std::lock_guard lock(freeType().mutex);
  m_size.reset();
  m_fallback.reset();
}

const GlyphImage& FontFace::glyph(char32_t code) {
  std::lock_guard lock(m_cacheMutex);
  auto found = m_cache.find(code);
  if (found != m_cache.end()) return found->second;
  // Map nodes never move, so the reference stays good after the lock.
  return m_cache.emplace(code, render(code)).first->second;
}

int FontFace::advance(char32_t code) {
  std::lock_guard lock(m_cacheMutex);
  if (auto found = m_cache.find(code); found != m_cache.end()) return found->second.advance;
  if (auto found = m_advances.find(code); found != m_advances.end()) return found->second;
  return m_advances.emplace(code, measure(code)).first->second;
}

FT_GlyphSlot FontFace::loadGlyph(char32_t code) {
  FreeTypeSize* source = m_size.get();
  FT_UInt index = FT_Get_Char_Index(source->face, code);
  if (index == 0 && m_fallback) {
    if (const FT_UInt other = FT_Get_Char_Index(m_fallback->face, code); other != 0) {
      source = m_fallback.get();
      index = other;
    }
  }
  FT_Face face = source->face;
  FT_Activate_Size(source->size);
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO) != 0) return nullptr;
  return face->glyph;
}

int FontFace::measure(char32_t code) {
  std::lock_guard lock(freeType().mutex);
  const FT_GlyphSlot slot = loadGlyph(code);
  // Glyphs that fail to load take no room, as when drawing.
  return slot ? int((slot->advance.x + 32) >> 6) + m_boldExtra : 0;
}

GlyphImage FontFace::render(char32_t code) {
  GlyphImage image;
  std::lock_guard lock(freeType().mutex);
  const FT_GlyphSlot slot = loadGlyph(code);
  if (!slot) return image;
  if (m_slant && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Matrix shear{0x10000, kSlant, 0, 0x10000};
    FT_Outline_Transform(&slot->outline, &shear);
  }
  image.advance = int((slot->advance.x + 32) >> 6) + m_boldExtra;
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return image;
  const FT_Bitmap& bitmap = slot->bitmap;
  image.left = slot->bitmap_left;
  image.top = slot->bitmap_top;
  if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
    return image;
  }
  image.width = int(bitmap.width) + m_boldExtra;
  image.rows = int(bitmap.rows);
  image.pitch = (image.width + 7) / 8;
  image.bits.assign(std::size_t(image.pitch) * std::size_t(image.rows), 0);
  for (int y = 0; y < image.rows; ++y) {
    const unsigned char* src = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
    BYTE* dst = image.bits.data() + std::size_t(y) * std::size_t(image.pitch);
    for (int x = 0; x < int(bitmap.width); ++x) {
      if (!((src[x >> 3] >> (7 - (x & 7))) & 1)) continue;
      // Emboldening smears each ink pixel to the right, as the desktop does.
      for (int k = x; k <= x + m_boldExtra; ++k) dst[k >> 3] |= BYTE(0x80 >> (k & 7));
    }
  }
  return image;
}
