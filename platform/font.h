#pragma once
// Fonts made from the 60-byte font record. Faces resolve through fontconfig
// with our own table for the usual Japanese face names; glyphs are rendered
// one bit deep (no anti-aliasing).

#include <memory>

#include "platform/wintypes.h"

struct TEXTMETRICA {
  LONG tmHeight = 0;  // ascent + descent: the height of one line
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
};

// The outline metrics the engine reads. otmrcFontBox is the font's bounding
// box in pixels with y growing upwards (top > 0 above the baseline, bottom < 0
// below it), as outline metrics conventionally give it. Left and right come from
// the face's box; top and bottom are the cell's ascent and descent, so the
// box is as tall as a line.
struct OUTLINETEXTMETRICA {
  TEXTMETRICA otmTextMetrics;
  LONG otmAscent = 0;
  LONG otmDescent = 0;
  RECT otmrcFontBox;
};

class FontFace;  // implementation detail of the text service

class Font {
public:
  explicit Font(const LOGFONTA& logFont);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const LOGFONTA& logFont() const { return m_logFont; }
  bool valid() const;
  FontFace* face() const { return m_face.get(); }

private:
  LOGFONTA m_logFont;
  std::unique_ptr<FontFace> m_face;
};

using HFONT = Font*;

// Null only when no font at all could be loaded.
HFONT CreateFontIndirect(const LOGFONTA* logFont);
void DeleteObject(HFONT font);
