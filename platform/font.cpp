/*
 * Font holds the record and the face opened from it. CreateFontIndirect returns only fonts whose
 * face opened.
 */
#include "platform/font.h"

#include "platform/font_face.h"

Font::Font(const LOGFONTA& logFont) : m_logFont(logFont), m_face(FontFace::open(logFont)) {}

Font::~Font() = default;

bool Font::valid() const { return m_face != nullptr; }

HFONT CreateFontIndirect(const LOGFONTA* logFont) {
  if (!logFont) return nullptr;
  auto* font = new Font(*logFont);
  if (!font->valid()) {
    delete font;
    return nullptr;
  }
  return font;
}

void DeleteObject(HFONT font) { delete font; }
