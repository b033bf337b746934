#pragma once
// A drawing target: a picture selected into a context with a palette, a
// stretch mode, a text colour, a background colour and a font.
//
// Depth conversion in blits:
//  - a mask (Bitmap::createMask) gives the text colour where its bit is 0
//    and the background colour where it is 1; the colours are those of the
//    destination context. Other 1-bit pictures give their own colour table's
//    two colours. 1-bit to 1-bit copies the bits;
//  - a colour source written into a 1-bit picture gives 1 where it equals
//    the background colour (of the source context), else 0;
//  - indexed pixels are read through their colour table; colours written
//    into 4- or 8-bit pictures take the nearest colour-table entry.
// Fills, text, regions and SetPixel on an indexed picture use the nearest
// colour-table entry.
//
// Stretching samples nearest-neighbour: destination column i (0 at the
// rectangle's first column in drawing order) reads source column
// i * |sw| / |dw| of the source rectangle in its own drawing order; rows alike.
// A negative extent mirrors along that axis: x = 10, w = -5 covers columns
// 5..9 like x = 5, w = 5, with the samples in reverse order. Destination
// pixels outside the selected picture (and outside the clip rectangle, when
// one is set) are clipped; those whose sample lies outside the source picture
// are left unchanged.

#include "platform/bitmap.h"
#include "platform/font.h"
#include "platform/palette.h"
#include "platform/region.h"
#include "platform/wintypes.h"

constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;   // dest | src
constexpr DWORD SRCAND = 0x008800C6;     // dest & src
constexpr DWORD SRCINVERT = 0x00660046;  // dest ^ src
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD DSTINVERT = 0x00550009;  // ~dest
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// DrawText formats.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

class CDC {
public:
  CDC();
  ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // A context without a picture measures text like the screen does.
  BOOL CreateCompatibleDC(CDC* other);
  BOOL DeleteDC();

  HBITMAP SelectObject(HBITMAP bitmap);  // returns the previous picture
  HFONT SelectObject(HFONT font);        // returns the previous font
  HBITMAP GetCurrentBitmap() const { return m_bitmap; }
  HFONT GetCurrentFont() const { return m_font; }
  HPALETTE SelectPalette(HPALETTE palette, BOOL forceBackground);
  UINT RealizePalette();

  int SetStretchBltMode(int mode);
  int GetStretchBltMode() const { return m_stretchMode; }
  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const { return m_textColor; }
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const { return m_bkColor; }
  int SetBkMode(int mode);
  int GetBkMode() const { return m_bkMode; }

  // Every drawing operation (fills, blits, text, SetPixel) touches only the
  // pixels inside this rectangle; null lifts the limit. Reading is not limited.
  void SetClipRect(const RECT* clip);
  // The clip rectangle, or null when there is none.
  const RECT* GetClipRect() const { return m_clipped ? &m_clip : nullptr; }

  BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop);
  BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, int sw, int sh,
                  DWORD rop);
  // dest = (dest AND mask) OR picture in one pass, with one sampling for both:
  // the same pixels as StretchBlt of the mask with SRCAND followed by
  // StretchBlt of the picture with SRCPAINT over the same rectangles.
  BOOL MaskedStretchBlt(int x, int y, int width, int height, CDC* picture, CDC* mask, int sx,
                        int sy, int sw, int sh);
  BOOL PatBlt(int x, int y, int width, int height, DWORD rop);  // DSTINVERT, BLACKNESS, WHITENESS
  // A solid fill leaves its colour as the background colour, as drawing code for
  // these contexts expects.
  void FillSolidRect(const RECT& rect, COLORREF color);
  void FillSolidRect(int x, int y, int width, int height, COLORREF color);
  BOOL FillRgn(HRGN region, COLORREF color);
  COLORREF GetPixel(int x, int y) const;  // CLR_INVALID outside the picture
  COLORREF SetPixel(int x, int y, COLORREF color);

  // Text is CP932; length -1 means zero-terminated. Lines end at "\r\n" or
  // "\n". Returns the height of the text; DT_CALCRECT only measures,
  // setting rect's right and bottom.
  int DrawText(const char* text, int length, RECT* rect, UINT format);
  CSize GetTextExtent(const char* text, int length) const;  // one line
  BOOL GetTextMetrics(TEXTMETRICA* metrics) const;
  BOOL GetOutlineTextMetrics(OUTLINETEXTMETRICA* metrics) const;

private:
  // The pixels drawing may touch: the picture within the clip rectangle.
  RECT drawableArea() const;

  HBITMAP m_bitmap = nullptr;
  HFONT m_font = nullptr;
  HPALETTE m_palette = nullptr;
  int m_stretchMode = BLACKONWHITE;
  COLORREF m_textColor = 0x000000;
  COLORREF m_bkColor = 0xFFFFFF;
  int m_bkMode = OPAQUE;
  bool m_clipped = false;
  RECT m_clip{};
};
