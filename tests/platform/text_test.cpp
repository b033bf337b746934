/*
 * Checks the platform text layer: desktop Japanese face names resolving to IPA fonts, the metrics
 * fonts report, measuring, and drawing into 32-bit canvases. Each canvas is filled blue and draws
 * in red text on a white background, so any pixel can be told apart as fill, ink or background
 * cell. Most drawing tests compare two canvases byte for byte: one drawn by the call under test,
 * one by simpler calls whose result is worked out by hand. Text is passed in CP932, as the
 * program's files store it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "platform/dc.h"
#include "platform/encoding.h"
#include "platform/font_face.h"

namespace {

// Fill colour of every canvas; a pixel still this colour was never drawn.
constexpr COLORREF kBlue = RGB(0, 0, 255);
// Text colour; a pixel of this colour is ink.
constexpr COLORREF kRed = RGB(255, 0, 0);
// Background colour; only opaque drawing should put it down.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Fonts are released with DeleteObject, not delete, hence the custom deleter.
struct FontDeleter {
  void operator()(Font* font) const { DeleteObject(font); }
};
using FontPtr = std::unique_ptr<Font, FontDeleter>;

struct Style {
  // A negative height asks for the em size, a positive one for the cell height and zero for the
  // default.
  LONG height = -20;
  LONG weight = FW_NORMAL;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
};

// faceUtf8 is written as the user sees it and stored in CP932, as files do.
LOGFONTA logFontOf(const char* faceUtf8, const Style& style = {}) {
  // Zeroed first so the face name stays terminated; strncpy copies at most LF_FACESIZE - 1 bytes
  // and the last byte remains 0.
  LOGFONTA lf{};
  lf.lfHeight = style.height;
  lf.lfWeight = style.weight;
  lf.lfItalic = style.italic;
  lf.lfUnderline = style.underline;
  lf.lfStrikeOut = style.strikeOut;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  const std::string face = platform::utf8ToCp932(faceUtf8);
  std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  return lf;
}

FontPtr makeFont(const char* faceUtf8, const Style& style = {}) {
  const LOGFONTA lf = logFontOf(faceUtf8, style);
  return FontPtr(CreateFontIndirect(&lf));
}

// A 32-bit picture filled with one colour, selected into its own context.
struct Canvas {
  Canvas(int width, int height, HFONT font, COLORREF fill = kBlue)
      : bitmap(Bitmap::create(width, height, 32)) {
    // The font is optional; without one the context keeps its default font.
    dc.SelectObject(bitmap.get());
    if (font) dc.SelectObject(font);
    dc.FillSolidRect(0, 0, width, height, fill);
    dc.SetTextColor(kRed);
    dc.SetBkColor(kWhite);
  }
  // Deselects the picture so the context no longer refers to it when the unique_ptr frees it.
  ~Canvas() { dc.SelectObject(static_cast<HBITMAP>(nullptr)); }
  bool sameAs(const Canvas& other) const {
    // Compares this canvas's byte count, so both canvases must have the same size and depth.
    return std::memcmp(bitmap->bits(), other.bitmap->bits(), bitmap->imageSize()) == 0;
  }
  int count(COLORREF color) const {
    int n = 0;
    for (int y = 0; y < bitmap->height(); ++y) {
      for (int x = 0; x < bitmap->width(); ++x) n += dc.GetPixel(x, y) == color;
    }
    return n;
  }
  // Columns [first, last] holding the colour in rows [top, bottom); first > last when none.
  std::pair<int, int> inkColumns(int top, int bottom, COLORREF color) const {
    // Starting first at the width and last at -1 makes the pair come out reversed when no pixel
    // matches.
    int first = bitmap->width(), last = -1;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < bitmap->width(); ++x) {
        if (dc.GetPixel(x, y) == color) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
      }
    }
    return {first, last};
  }

  std::unique_ptr<Bitmap> bitmap;
  CDC dc;
};

// Full-width and ASCII spellings of the desktop names, plus an IPA name given directly, must
// resolve to the same family through the file lookup and through font creation.
TEST(FontResolution, DesktopFaceNamesReachTheIpaFonts) {
  struct Case {
    const char* face;
    const char* family;
  };
  const Case cases[] = {
      {"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ Ｐゴシック", "IPAPGothic"},
      {"MS UI Gothic", "IPAPGothic"}, {"ＭＳ 明朝", "IPAMincho"},
      {"ＭＳ Ｐ明朝", "IPAPMincho"},  {"MS Gothic", "IPAGothic"},
      {"MS PGothic", "IPAPGothic"},   {"MS Mincho", "IPAMincho"},
      {"MS PMincho", "IPAPMincho"},   {"IPAPMincho", "IPAPMincho"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    FaceFile file;
    ASSERT_TRUE(resolveFaceFile(platform::utf8ToCp932(c.face), false, false, &file));
    EXPECT_EQ(file.family, c.family);
    FontPtr font = makeFont(c.face);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->face()->family(), c.family);
  }
}

// An unknown, an empty and a near-miss face name must still give a font that draws 日 as a real
// glyph, distinct from what it draws for a character it lacks.
TEST(FontResolution, UnknownFacesFallBackToAJapaneseFace) {
  for (const char* face : {"No Such Face", "", "ＭＳ ゴシックX"}) {
    SCOPED_TRACE(face);
    FontPtr font = makeFont(face);
    ASSERT_TRUE(font);
    Canvas canvas(40, 40, font.get());
    canvas.dc.SetBkMode(TRANSPARENT);
    RECT rect{0, 0, 40, 40};
    canvas.dc.DrawText("\x93\xFA", 2, &rect, DT_LEFT);  // 日
    // Reuses rect, which DrawText without DT_CALCRECT leaves as it is.
    Canvas missing(40, 40, font.get());
    missing.dc.SetBkMode(TRANSPARENT);
    missing.dc.DrawText("\xF0\x40", 2, &rect, DT_LEFT);  // a private-use character
    EXPECT_GT(canvas.count(kRed), 0);
    EXPECT_FALSE(canvas.sameAs(missing));
  }
}

TEST(FontMetrics, HeightSelectsEmOrCell) {
  FontPtr em = makeFont("ＭＳ ゴシック", {.height = -20});
  FontPtr cell = makeFont("ＭＳ ゴシック", {.height = 24});
  FontPtr zero = makeFont("ＭＳ ゴシック", {.height = 0});
  CDC dc;
  TEXTMETRICA tm;
  dc.SelectObject(cell.get());
  ASSERT_TRUE(dc.GetTextMetrics(&tm));
  // A positive height is the cell itself, and the cell splits exactly into ascent and descent.
  EXPECT_EQ(tm.tmHeight, 24);
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
  dc.SelectObject(zero.get());
  ASSERT_TRUE(dc.GetTextMetrics(&tm));
  // A zero height falls back to a 12-pixel cell.
  EXPECT_EQ(tm.tmHeight, 12);
  dc.SelectObject(em.get());
  ASSERT_TRUE(dc.GetTextMetrics(&tm));
  // The em is 20 pixels; the cell holds it and its leading.
  EXPECT_GE(tm.tmHeight, 20);
  // With a -20 em, internal leading is whatever the cell adds above those 20 pixels.
  EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 20);
  // A full-width character of a fixed-pitch gothic is one em wide.
  EXPECT_EQ(dc.GetTextExtent("\x93\xFA", 2).cx, 20);
}

// The font box is in y-up units: its top is the ascent and its bottom the negated descent, and
// italics push its left edge further left.
TEST(FontMetrics, OutlineBoxSurroundsTheBaselineAndGrowsLeftWhenSlanted) {
  FontPtr upright = makeFont("ＭＳ ゴシック", {.height = -40});
  FontPtr slanted = makeFont("ＭＳ ゴシック", {.height = -40, .italic = true});
  CDC dc;
  OUTLINETEXTMETRICA a, b;
  dc.SelectObject(upright.get());
  ASSERT_TRUE(dc.GetOutlineTextMetrics(&a));
  dc.SelectObject(slanted.get());
  ASSERT_TRUE(dc.GetOutlineTextMetrics(&b));
  EXPECT_EQ(a.otmrcFontBox.top, a.otmTextMetrics.tmAscent);
  EXPECT_EQ(a.otmrcFontBox.bottom, -a.otmTextMetrics.tmDescent);
  EXPECT_LT(a.otmrcFontBox.left, a.otmrcFontBox.right);
  EXPECT_GT(a.otmAscent, 0);
  EXPECT_LT(a.otmDescent, 0);
  EXPECT_LT(b.otmrcFontBox.left, a.otmrcFontBox.left);
  EXPECT_EQ(b.otmrcFontBox.top, a.otmrcFontBox.top);
}

TEST(TextMeasure, ExtentAndCalcRect) {
  FontPtr font = makeFont("ＭＳ Ｐゴシック");
  CDC dc;  // no picture: measures only
  dc.SelectObject(font.get());
  TEXTMETRICA tm;
  ASSERT_TRUE(dc.GetTextMetrics(&tm));
  // A length of -1 means the text runs to its terminating zero.
  const CSize ab = dc.GetTextExtent("ab", -1);
  const CSize abcd = dc.GetTextExtent("abcd", 4);
  EXPECT_EQ(ab.cy, tm.tmHeight);
  // Extents add up, so joining "ab" and "cd" adds no kerning between them.
  EXPECT_EQ(abcd.cx, ab.cx + dc.GetTextExtent("cd", 2).cx);
  EXPECT_GT(ab.cx, 0);

  // CRLF and a lone LF both break lines, and the widest line sets the width whichever line comes
  // first.
  for (const char* text : {"ab\r\nabcd", "ab\nabcd", "abcd\r\nab"}) {
    SCOPED_TRACE(text);
    // The rectangle starts 1 pixel wide and tall; DT_CALCRECT keeps left and top and moves right
    // and bottom to fit the text, e.g. bottom becomes 7 + 2 line heights.
    RECT rect{5, 7, 6, 8};
    EXPECT_EQ(dc.DrawText(text, -1, &rect, DT_CALCRECT), 2 * tm.tmHeight);
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.top, 7);
    EXPECT_EQ(rect.right, 5 + abcd.cx);
    EXPECT_EQ(rect.bottom, 7 + 2 * tm.tmHeight);
  }
  RECT rect{0, 0, 0, 0};
  // The empty line between the breaks still counts, giving three lines.
  EXPECT_EQ(dc.DrawText("a\r\n\r\nb", -1, &rect, DT_CALCRECT), 3 * tm.tmHeight);
  EXPECT_EQ(dc.DrawText("", -1, &rect, DT_CALCRECT), 0);
  // Measuring empty text pulls right back to left, here 0, after the previous call had widened it.
  EXPECT_EQ(rect.right, 0);
  // Drawing without a picture only reports the height.
  rect = RECT{0, 0, 100, 100};
  EXPECT_EQ(dc.DrawText("ab", -1, &rect, DT_LEFT), tm.tmHeight);
}

// Measuring takes each glyph's advance without drawing it; the pen then
// moves by the same amounts when the glyphs are drawn.
TEST(TextMeasure, AdvancesAreThoseOfTheDrawnGlyphs) {
  // Covers the default em, a bold em and a positive cell height with italics.
  const Style styles[] = {{}, {.height = -33, .weight = FW_BOLD}, {.height = 48, .italic = true}};
  // Mixes Latin letters with descenders, a space, a full stop, kana, a kanji, a half-width
  // katakana and a circled digit.
  const std::u32string text = U"Wa gj.\u3042\u6f22\uff71\u2460";
  for (const Style& style : styles) {
    for (const char* face : {"ＭＳ Ｐゴシック", "ＭＳ 明朝"}) {
      // Two faces opened alike: measured asks for advances before any glyph is built, drawn builds
      // glyphs first.
      std::unique_ptr<FontFace> measured = FontFace::open(logFontOf(face, style));
      std::unique_ptr<FontFace> drawn = FontFace::open(logFontOf(face, style));
      ASSERT_TRUE(measured && drawn);
      for (char32_t c : text) {
        EXPECT_EQ(measured->advance(c), drawn->glyph(c).advance) << face << " " << int(c);
        // After measured has built the glyph too, its advance must not change.
        EXPECT_EQ(measured->advance(c), measured->glyph(c).advance) << face << " " << int(c);
      }
    }
  }
}

TEST(TextMeasure, ContextWithoutFontUsesAJapaneseDefault) {
  CDC dc;
  TEXTMETRICA tm;
  ASSERT_TRUE(dc.GetTextMetrics(&tm));
  // A context with no font selected reports a 12-pixel cell.
  EXPECT_EQ(tm.tmHeight, 12);
  // 日本 in the default font is wider than nothing and as wide as two of 日.
  EXPECT_EQ(dc.GetTextExtent("\x93\xFA\x93\xFA", 4).cx, 2 * dc.GetTextExtent("\x93\xFA", 2).cx);
  EXPECT_GT(dc.GetTextExtent("\x93\xFA", 2).cx, 0);
}

// Each line of a two-line text lands where the same line drawn alone with
// the alignment worked out by hand lands.
TEST(TextDraw, AlignsEachLineWithinTheRectangle) {
  FontPtr font = makeFont("ＭＳ Ｐゴシック");
  const char* first = "i";
  const char* second = "WWWW";
  struct Case {
    UINT format;
    // Works out the left edge of a line from the rectangle's left and width and the line's width.
    int (*x)(int left, int width, int lineWidth);
  };
  const Case cases[] = {
      {DT_LEFT, [](int left, int, int) { return left; }},
      {DT_CENTER, [](int left, int width, int w) { return left + (width - w) / 2; }},
      {DT_RIGHT, [](int left, int width, int w) { return left + width - w; }},
  };
  const RECT area{10, 5, 130, 80};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    Canvas both(150, 90, font.get());
    RECT rect = area;
    both.dc.DrawText("i\r\nWWWW", -1, &rect, c.format);

    Canvas apart(150, 90, font.get());
    // Both lines share one height, taken from the first line's extent.
    const int lineHeight = apart.dc.GetTextExtent(first, -1).cy;
    int top = area.top;
    for (const char* line : {first, second}) {
      const int w = apart.dc.GetTextExtent(line, -1).cx;
      const int x = c.x(area.left, area.right - area.left, w);
      RECT one{x, top, x + w, top + lineHeight};
      apart.dc.DrawText(line, -1, &one, DT_LEFT);
      top += lineHeight;
    }
    EXPECT_TRUE(both.sameAs(apart));
    EXPECT_GT(both.count(kRed), 0);
  }
}

TEST(TextDraw, OpaqueFillsTheLineCellsAndTransparentKeepsTheBackground) {
  FontPtr font = makeFont("ＭＳ ゴシック");
  // Opaque mode paints each line's cell white behind the ink; transparent mode leaves the blue
  // fill.
  for (int mode : {OPAQUE, TRANSPARENT}) {
    SCOPED_TRACE(mode);
    Canvas canvas(120, 80, font.get());
    canvas.dc.SetBkMode(mode);
    const CSize first = canvas.dc.GetTextExtent("Ab", -1);
    const CSize second = canvas.dc.GetTextExtent("\x93\xFA\x96\x7B", -1);  // 日本
    RECT rect{4, 6, 120, 80};
    canvas.dc.DrawText("Ab\r\n\x93\xFA\x96\x7B", -1, &rect, DT_LEFT);
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 120; ++x) {
        const COLORREF pixel = canvas.dc.GetPixel(x, y);
        // One bit deep: nothing between text and background.
        ASSERT_TRUE(pixel == kRed || pixel == kBlue || pixel == kWhite) << x << "," << y;
        // The first line's cell is first.cx by first.cy at (4, 6); the second sits one cell height
        // lower and is second.cx wide.
        const bool inFirst = y >= 6 && y < 6 + first.cy && x >= 4 && x < 4 + first.cx;
        const bool inSecond =
            y >= 6 + first.cy && y < 6 + 2 * first.cy && x >= 4 && x < 4 + second.cx;
        // Inside a cell in opaque mode a pixel is ink or white, never blue; anywhere else it must
        // never be white.
        if (mode == OPAQUE && (inFirst || inSecond)) {
          ASSERT_NE(pixel, kBlue) << x << "," << y;
        } else {
          ASSERT_NE(pixel, kWhite) << x << "," << y;
        }
      }
    }
    EXPECT_GT(canvas.count(kRed), 0);
  }
}

TEST(TextDraw, ClipsToTheRectangleUnlessNoClip) {
  FontPtr font = makeFont("ＭＳ ゴシック", {.height = -30});
  // The rectangle is 15 by 12 pixels, smaller than the 30-pixel em, so the text cannot fit inside
  // it.
  for (UINT format : {UINT(DT_LEFT), DT_LEFT | DT_NOCLIP}) {
    SCOPED_TRACE(format);
    Canvas canvas(80, 60, font.get());
    canvas.dc.SetBkMode(TRANSPARENT);
    RECT rect{10, 10, 25, 22};
    canvas.dc.DrawText("\x93\xFA\x96\x7B", -1, &rect, format);  // 日本
    int outside = 0;
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 80; ++x) {
        const bool inside = x >= 10 && x < 25 && y >= 10 && y < 22;
        outside += !inside && canvas.dc.GetPixel(x, y) == kRed;
      }
    }
    if (format & DT_NOCLIP) {
      EXPECT_GT(outside, 0);
    } else {
      // Clipped text puts no ink outside the rectangle, yet some still shows inside it.
      EXPECT_EQ(outside, 0);
      EXPECT_GT(canvas.count(kRed), 0);
    }
  }
}

// The context's clip rectangle cuts text drawn without DT_NOCLIP and with it.
TEST(TextDraw, ContextClipCutsTheText) {
  FontPtr font = makeFont("ＭＳ ゴシック", {.height = -30});
  for (UINT format : {UINT(DT_LEFT), DT_LEFT | DT_NOCLIP}) {
    SCOPED_TRACE(format);
    Canvas whole(80, 60, font.get()), clipped(80, 60, font.get());
    const RECT clip{15, 5, 30, 20};
    // Only the second canvas gets a context clip, so the first serves as the unclipped reference.
    clipped.dc.SetClipRect(&clip);
    for (Canvas* each : {&whole, &clipped}) {
      RECT rect{10, 10, 70, 50};
      each->dc.DrawText("\x93\xFA\x96\x7B", -1, &rect, format);  // 日本
    }
    int inside = 0;
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 80; ++x) {
        const bool in = x >= 15 && x < 30 && y >= 5 && y < 20;
        // Inside the clip the pixels match the unclipped drawing exactly, and outside they stay
        // the fill colour, even with DT_NOCLIP.
        ASSERT_EQ(clipped.dc.GetPixel(x, y), in ? whole.dc.GetPixel(x, y) : kBlue)
            << x << ", " << y;
        inside += in && whole.dc.GetPixel(x, y) == kRed;
      }
    }
    // Guards against a clip that happens to cover no ink, which would make the comparison prove
    // nothing.
    EXPECT_GT(inside, 0);
  }
}

TEST(TextDraw, SingleLineVerticalPlacement) {
  FontPtr font = makeFont("ＭＳ ゴシック");
  struct Case {
    UINT format;
    int top;  // of the line cell in a 0..50 rectangle
  };
  // A 1-by-1 canvas exists only to measure the line height with this font.
  Canvas probe(1, 1, font.get());
  const int h = probe.dc.GetTextExtent("X", 1).cy;
  // Centring rounds down, e.g. a 12-pixel line in 50 pixels starts at 19.
  const Case cases[] = {{DT_TOP, 0}, {DT_VCENTER, (50 - h) / 2}, {DT_BOTTOM, 50 - h}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    Canvas canvas(40, 50, font.get());
    RECT rect{0, 0, 40, 50};
    canvas.dc.DrawText("X", 1, &rect, DT_SINGLELINE | c.format);
    Canvas expected(40, 50, font.get());
    // Drawing at the top of a cell of exactly one line height reproduces the expected vertical
    // position.
    RECT cell{0, c.top, 40, c.top + h};
    expected.dc.DrawText("X", 1, &cell, DT_LEFT);
    EXPECT_TRUE(canvas.sameAs(expected));
  }
}

TEST(TextDraw, StylesChangeTheGlyphs) {
  FontPtr regular = makeFont("ＭＳ Ｐゴシック");
  FontPtr bold = makeFont("ＭＳ Ｐゴシック", {.weight = FW_BOLD});
  FontPtr italic = makeFont("ＭＳ Ｐゴシック", {.italic = true});
  FontPtr underline = makeFont("ＭＳ Ｐゴシック", {.underline = true});
  FontPtr strikeOut = makeFont("ＭＳ Ｐゴシック", {.strikeOut = true});
  const char* text = "Tavrin";
  // Canvas cannot be copied since it holds a unique_ptr, so each drawing is returned on the heap.
  auto draw = [&](Font* font) {
    auto canvas = std::make_unique<Canvas>(100, 30, font);
    RECT rect{2, 2, 100, 30};
    canvas->dc.DrawText(text, -1, &rect, DT_LEFT);
    return canvas;
  };
  const auto plain = draw(regular.get());
  EXPECT_GT(bold->face()->textMetrics().tmWeight, regular->face()->textMetrics().tmWeight);
  // Bold text measures wider as well as laying down more ink.
  EXPECT_GT(draw(bold.get())->dc.GetTextExtent(text, -1).cx, plain->dc.GetTextExtent(text, -1).cx);
  EXPECT_GT(draw(bold.get())->count(kRed), plain->count(kRed));
  for (Font* font : {italic.get(), underline.get(), strikeOut.get()}) {
    EXPECT_FALSE(draw(font)->sameAs(*plain));
  }
  // Underlining adds ink below the glyphs, so the red count grows.
  EXPECT_GT(draw(underline.get())->count(kRed), plain->count(kRed));
}

TEST(TextDraw, JapaneseGlyphsAreRealGlyphs) {
  FontPtr font = makeFont("ＭＳ 明朝", {.height = -24});
  auto draw = [&](const char* cp932) {
    auto canvas = std::make_unique<Canvas>(30, 30, font.get());
    RECT rect{0, 0, 30, 30};
    canvas->dc.DrawText(cp932, -1, &rect, DT_LEFT);
    return canvas;
  };
  const auto sun = draw("\x93\xFA");      // 日
  const auto book = draw("\x96\x7B");     // 本
  const auto missing = draw("\xF0\x40");  // private use: the missing-glyph box
  EXPECT_GT(sun->count(kRed), 0);
  EXPECT_FALSE(sun->sameAs(*missing));
  EXPECT_FALSE(sun->sameAs(*book));
  // A single byte 0xB1 is a half-width katakana in CP932 and must have its own glyph.
  EXPECT_FALSE(draw("\xB1")->sameAs(*missing));  // half-width katakana ｱ
}

TEST(TextDraw, IndexedPicturesTakeTheNearestEntry) {
  FontPtr font = makeFont("ＭＳ ゴシック");
  // RGBQUAD is blue, green, red, so entry 2 is RGB(200, 0, 0) and entry 3 is RGB(0, 0, 200).
  const RGBQUAD table[4] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {0, 0, 200, 0}, {200, 0, 0, 0}};
  for (int bpp : {1, 4, 8}) {
    SCOPED_TRACE(bpp);
    // A 1-bit picture takes only the first two entries, black and white.
    std::unique_ptr<Bitmap> bitmap(Bitmap::create(40, 20, bpp, table, bpp == 1 ? 2 : 4));
    CDC dc;
    dc.SelectObject(bitmap.get());
    dc.SelectObject(font.get());
    dc.FillSolidRect(0, 0, 40, 20, kWhite);
    dc.SetTextColor(bpp == 1 ? RGB(10, 10, 10) : kRed);  // nearest: black or entry 2
    dc.SetBkColor(RGB(250, 250, 250));                   // nearest: white
    RECT rect{0, 0, 40, 20};
    dc.DrawText("A", 1, &rect, DT_LEFT);
    int ink = 0, paper = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 40; ++x) {
        const COLORREF pixel = dc.GetPixel(x, y);
        // Ink is counted by the table colour it was mapped to, not by the colour asked for.
        ink += pixel == (bpp == 1 ? RGB(0, 0, 0) : RGB(200, 0, 0));
        paper += pixel == kWhite;
      }
    }
    EXPECT_GT(ink, 0);
    EXPECT_GT(paper, 0);
    // Deselects the picture before the unique_ptr frees it at the end of the iteration.
    dc.SelectObject(static_cast<HBITMAP>(nullptr));
  }
}

// A loading worker renders text while the interface thread does too: both
// fill the same font's glyph cache at once and must see the same glyphs.
TEST(TextDraw, TwoThreadsDrawWithOneFont) {
  // Bold italic, full-width, half-width and symbol characters make both threads build many glyphs.
  FontPtr font = makeFont("ＭＳ Ｐ明朝", {.height = -18, .weight = FW_BOLD, .italic = true});
  const std::string text = platform::utf8ToCp932("並行して描く文字 Threads ①㈱ ｱｲｳ");
  auto draw = [&](Canvas* canvas) {
    RECT rect{0, 0, 400, 30};
    canvas->dc.DrawText(text.c_str(), -1, &rect, DT_LEFT);
  };
  Canvas first(400, 30, font.get());
  Canvas second(400, 30, font.get());
  // The worker draws into first while this thread draws into second at the same time.
  std::thread worker([&] { draw(&first); });
  draw(&second);
  worker.join();
  // Drawn after both threads finish, this canvas is the reference both concurrent drawings must
  // match.
  Canvas later(400, 30, font.get());
  draw(&later);
  EXPECT_TRUE(first.sameAs(later));
  EXPECT_TRUE(second.sameAs(later));
  EXPECT_GT(later.count(kRed), 0);
}

}  // namespace
