#pragma once
// The settings of a text member. Files carry its fields explicitly (see the
// cast chunk encodings); the text itself is CP932 and may hold line breaks.

#include <string>

#include "platform/wintypes.h"

struct TextRecord {
  LONG length = 0;  // bytes of text
  LOGFONTA font{};
  BYTE reserved[32]{};  // saved with the font
  LONG gradient = 0;    // 0 one colour, else a vertical gradient
  LONG shadow = 0;      // drop-shadow offset in pixels
  LONG outline = 0;     // outline width in pixels
  LONG alignment = 0;   // 0 left, 1 centred, 2 right; others draw no text
  COLORREF color1 = 0;  // text colour, gradient top
  COLORREF color2 = 0;  // gradient bottom
  COLORREF color3 = 0;  // shadow
  COLORREF color4 = 0;  // outline
  std::string text;     // the string (length bytes, no terminator inside)
  bool hasText = false;  // false: the string reference is null
};
