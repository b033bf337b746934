/*
 * Checks memberdata's text members: the text record accessors, how SetTextValue and NewText treat
 * existing settings, and the measured block size. It also checks the 1-bit source that
 * MakeTextBitmap builds and the decorated display and mask from MakeTextBitmap2. The expected
 * results are not stored: each test draws or measures the same text with the platform's DrawText
 * and font metrics and compares pixel by pixel, so the checks follow whatever the font renders.
 * The fixture holds one memberdata and works on slot 3. makeText sets a member up in the order the
 * record needs: the text first, then font, colours, decorations and alignment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "engine/cast/member_test_pictures.h"
#include "engine/cast/memberdata.h"
#include "platform/encoding.h"

namespace {

using member_test::importPicture;
using member_test::maskBit;
using member_test::pixelAt;

constexpr COLORREF kRed = RGB(220, 20, 10);
constexpr COLORREF kBlue = RGB(0, 40, 230);
constexpr COLORREF kGreen = RGB(0, 200, 0);
constexpr COLORREF kYellow = RGB(250, 240, 0);

// The test font is a Shift-JIS gothic face; the negative default height asks for a 16-pixel
// character height.
LOGFONTA gothic(LONG height = -16, bool italic = false) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = FW_NORMAL;
  lf.lfItalic = italic;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  // LOGFONTA holds narrow bytes, so the face name is converted to code page 932 first; lf was
  // zeroed, so copying at most LF_FACESIZE-1 bytes keeps its terminator.
  const std::string face = platform::utf8ToCp932("ＭＳ ゴシック");
  std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  return lf;
}

// Fonts come from CreateFontIndirect and are released through DeleteObject, so unique_ptr needs
// this deleter instead of delete.
struct FontDeleter {
  void operator()(Font* font) const { DeleteObject(font); }
};
using FontPtr = std::unique_ptr<Font, FontDeleter>;

// The text drawn by the platform alone: black glyphs on white, drawn into
// rect of a picture of the given size.
struct GlyphPicture {
  // font is declared before bitmap and is created first. The DC draws black text without a
  // background box, and DT_NOCLIP lets glyphs that overhang the rectangle still show.
  GlyphPicture(const LOGFONTA& lf, const char* text, int width, int height, RECT rect, UINT format)
      : font(CreateFontIndirect(&lf)), bitmap(Bitmap::create(width, height, 32)) {
    CDC dc;
    dc.SelectObject(bitmap.get());
    dc.SelectObject(font.get());
    dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(0);
    dc.DrawText(text, -1, &rect, format | DT_NOCLIP);
    // The bitmap is deselected so the DC no longer holds it once the picture is in use.
    dc.SelectObject(static_cast<HBITMAP>(nullptr));
  }
  // Points outside the picture count as no ink, so callers can probe shifted or widened positions
  // without their own bounds checks.
  bool ink(int x, int y) const {
    if (x < 0 || y < 0 || x >= bitmap->width() || y >= bitmap->height()) return false;
    return pixelAt(bitmap.get(), x, y) == 0;
  }
  FontPtr font;
  std::unique_ptr<Bitmap> bitmap;
};

CSize measure(const LOGFONTA& lf, const char* text) {
  FontPtr font(CreateFontIndirect(&lf));
  CDC dc;
  dc.SelectObject(font.get());
  RECT rect{0, 0, 0, 0};
  // With DT_CALCRECT, DrawText draws nothing and grows the empty rectangle to the text's block,
  // all lines included, so right and bottom are its width and height.
  dc.DrawText(text, -1, &rect, DT_CALCRECT);
  return CSize(rect.right, rect.bottom);
}

// Only otmrcFontBox is used from these metrics: its left edge widens italic members and its height
// sets the gradient bands.
OUTLINETEXTMETRICA outlineMetrics(const LOGFONTA& lf) {
  FontPtr font(CreateFontIndirect(&lf));
  CDC dc;
  dc.SelectObject(font.get());
  OUTLINETEXTMETRICA metrics;
  dc.GetOutlineTextMetrics(&metrics);
  return metrics;
}

class TextMemberTest : public ::testing::Test {
protected:
  // A text member in slot 3 with its font and decorations.
  void makeText(const char* text, COLORREF color, int gradient = 0, int shadow = 0, int outline = 0,
                int alignment = 0, const LOGFONTA& font = gothic()) {
    // SetTextValue comes first because on an existing record it resets font, colours, decorations
    // and alignment, which the calls after it then set.
    ASSERT_EQ(cast.SetTextValue(kSlot, text), 1);
    ASSERT_EQ(cast.SetTextFont(kSlot, &font), 1);
    // Colour one is the text; the second, third and fourth feed the gradient, the shadow and the
    // outline, as the decoration tests show.
    ASSERT_EQ(cast.SetTextColor2(kSlot, color, kBlue, kGreen, kYellow), 1);
    ASSERT_EQ(cast.SetTextInfo(kSlot, gradient, shadow, outline), 1);
    ASSERT_EQ(cast.SetTextPos(kSlot, alignment), 1);
  }
  HBITMAP display() const { return cast.GetMember(kSlot); }
  HBITMAP mask() const { return cast.GetMemMask(kSlot); }
  // maskBit gives 1 for white, transparent pixels, so a 0 means opaque.
  bool opaque(int x, int y) const { return maskBit(mask(), x, y) == 0; }
  // Checks every pixel of the member against the expected colour (or none:
  // transparent).
  void expectPixels(const std::function<bool(int, int, COLORREF*)>& expected) const {
    // An ASSERT failure inside the loops returns from this function, so only the first wrong pixel
    // is reported.
    ASSERT_TRUE(display() && mask());
    for (int y = 0; y < display()->height(); ++y) {
      for (int x = 0; x < display()->width(); ++x) {
        COLORREF color = 0;
        const bool visible = expected(x, y, &color);
        // expected decides whether the pixel shows and, when it does, writes its colour into
        // color.
        ASSERT_EQ(opaque(x, y), visible) << x << "," << y;
        if (visible) {
          ASSERT_EQ(pixelAt(display(), x, y), color) << x << "," << y;
        }
      }
    }
  }

  static constexpr int kSlot = 3;
  memberdata cast;
};

TEST_F(TextMemberTest, RecordOperationsNeedATextRecord) {
  LOGFONTA lf = gothic();
  COLORREF c1 = 1, c2 = 2, c3 = 3, c4 = 4;
  int gradient = 7, shadow = 7, outline = 7;
  // Before a text record exists, every accessor fails, GetTextColor returns all ones, and the
  // out-parameters keep their 7s.
  EXPECT_EQ(cast.GetTextColor(kSlot), 0xFFFFFFFFu);
  EXPECT_EQ(cast.SetTextFont(kSlot, &lf), 0);
  EXPECT_EQ(cast.GetTextFont(kSlot, &lf), 0);
  EXPECT_EQ(cast.SetTextColor(kSlot, kRed), 0);
  EXPECT_EQ(cast.SetTextColor2(kSlot, c1, c2, c3, c4), 0);
  EXPECT_EQ(cast.GetTextColor2(kSlot, &c1, &c2, &c3, &c4), 0);
  EXPECT_EQ(cast.SetTextInfo(kSlot, 1, 2, 3), 0);
  EXPECT_EQ(cast.GetTextInfo(kSlot, &gradient, &shadow, &outline), 0);
  EXPECT_EQ(cast.GetTextPos(kSlot), 0);
  EXPECT_EQ(cast.GetText(kSlot), nullptr);
  EXPECT_EQ(cast.GetTxtSize(kSlot), CPoint(0, 0));
  EXPECT_EQ(cast.GetTextInfo(100, &gradient, &shadow, &outline), 0);
  EXPECT_EQ(cast.GetTextInfo(-1, &gradient, &shadow, &outline), 0);
  // A null string is refused even for a valid slot, and slot 100 lies outside the table.
  EXPECT_EQ(cast.SetTextValue(kSlot, nullptr), 0);
  EXPECT_EQ(cast.SetTextValue(100, "x"), 0);
  EXPECT_EQ(gradient, 7);

  // NewText makes an empty record with no string and text colour 0, after which every setting can
  // be written and read back.
  ASSERT_EQ(cast.NewText(kSlot), 1);
  EXPECT_EQ(cast.GetText(kSlot), nullptr);
  EXPECT_EQ(cast.GetTextColor(kSlot), 0u);
  EXPECT_EQ(cast.SetTextInfo(kSlot, 1, 2, 3), 1);
  EXPECT_EQ(cast.GetTextInfo(kSlot, &gradient, &shadow, &outline), 1);
  EXPECT_EQ(gradient, 1);
  EXPECT_EQ(shadow, 2);
  EXPECT_EQ(outline, 3);
  EXPECT_EQ(cast.SetTextColor2(kSlot, kRed, kBlue, kGreen, kYellow), 1);
  EXPECT_EQ(cast.GetTextColor2(kSlot, &c1, &c2, &c3, &c4), 1);
  EXPECT_EQ(c1, kRed);
  EXPECT_EQ(c2, kBlue);
  EXPECT_EQ(c3, kGreen);
  EXPECT_EQ(c4, kYellow);
  EXPECT_EQ(cast.GetTextColor(kSlot), kRed);
  EXPECT_EQ(cast.SetTextColor(kSlot, kGreen), 1);
  EXPECT_EQ(cast.GetTextColor(kSlot), kGreen);
  EXPECT_EQ(cast.SetTextPos(kSlot, 2), 1);
  EXPECT_EQ(cast.GetTextPos(kSlot), 2);
  LOGFONTA out{};
  EXPECT_EQ(cast.SetTextFont(kSlot, &lf), 1);
  EXPECT_EQ(cast.GetTextFont(kSlot, &out), 1);
  // GetTextFont gives back the whole LOGFONTA byte for byte.
  EXPECT_EQ(std::memcmp(&out, &lf, sizeof lf), 0);

  // A new text keeps the settings but drops the string.
  ASSERT_EQ(cast.SetTextValue(kSlot, "abc"), 1);
  ASSERT_EQ(cast.SetTextColor(kSlot, kRed), 1);
  ASSERT_EQ(cast.NewText(kSlot), 1);
  EXPECT_EQ(cast.GetText(kSlot), nullptr);
  EXPECT_EQ(cast.slotRecord(kSlot).text->length, 0);
  EXPECT_EQ(cast.GetTextColor(kSlot), kRed);

  // DeleteText removes the record, so the slot reads as type 0 again.
  EXPECT_EQ(cast.DeleteText(kSlot), 1);
  EXPECT_EQ(cast.slotRecord(kSlot).text, nullptr);
  EXPECT_EQ(cast.GetMemberType(kSlot), 0);
}

TEST_F(TextMemberTest, SetTextValueReplacesABitmapAndResetsTheSettings) {
  ASSERT_EQ(importPicture(cast, kSlot, 2, 2, 24, {0, 0xFFFFFF, 0, 0xFFFFFF}), 1);
  ASSERT_NE(cast.GetMember(kSlot), nullptr);
  // Writing text over a picture member drops the picture's source and display; length counts the 4
  // bytes of the string.
  ASSERT_EQ(cast.SetTextValue(kSlot, "\x95\x5C\x8E\xA6"), 1);  // 表示
  EXPECT_EQ(cast.GetMember(kSlot), nullptr);
  EXPECT_EQ(cast.slotRecord(kSlot).source, nullptr);
  EXPECT_EQ(cast.GetMemberType(kSlot), 1);
  EXPECT_STREQ(cast.GetText(kSlot), "\x95\x5C\x8E\xA6");
  EXPECT_EQ(cast.slotRecord(kSlot).text->length, 4);

  makeText("first", kRed, 1, 2, 3, 2);
  // Unlike NewText, SetTextValue on an existing record starts its settings over: empty font,
  // colour 0, no decorations and alignment 0.
  ASSERT_EQ(cast.SetTextValue(kSlot, "second"), 1);
  LOGFONTA lf;
  int gradient = -1, shadow = -1, outline = -1;
  ASSERT_EQ(cast.GetTextFont(kSlot, &lf), 1);
  EXPECT_EQ(lf.lfHeight, 0);
  EXPECT_EQ(lf.lfFaceName[0], '\0');
  EXPECT_EQ(cast.GetTextColor(kSlot), 0u);
  ASSERT_EQ(cast.GetTextInfo(kSlot, &gradient, &shadow, &outline), 1);
  EXPECT_EQ(gradient + shadow + outline, 0);
  EXPECT_EQ(cast.GetTextPos(kSlot), 0);
}

TEST_F(TextMemberTest, TextSizeIsTheMultiLineBlockOfItsFont) {
  const char* text = "ab\r\n\x93\xFA\x96\x7B\x8C\xEA xyz";  // ab / 日本語 xyz
  makeText(text, kRed);
  const CSize expected = measure(gothic(), text);
  // GetTxtSize is the DrawText block of the whole string in the member's font.
  EXPECT_EQ(cast.GetTxtSize(kSlot), CPoint(expected.cx, expected.cy));
  // The CRLF makes two lines, so the height is twice that of one line, and the longer second line
  // makes the block wider than "ab".
  EXPECT_EQ(expected.cy, 2 * measure(gothic(), "a").cy);
  EXPECT_GT(expected.cx, measure(gothic(), "ab").cx);
}

TEST_F(TextMemberTest, PlainBitmapBackgroundIsTransparentWhiteForBlackOtherwiseBlack) {
  struct Case {
    COLORREF color;
    COLORREF background;
  };
  // Black text gets a white background and the other colours a black one, so in each case
  // background and text differ.
  for (const Case& c : {Case{0, RGB(255, 255, 255)}, Case{kRed, 0}, Case{kBlue, 0}}) {
    SCOPED_TRACE(c.color);
    makeText("Tav\r\n\x83\x5E\x83\x94", c.color);  // タヴ
    HBITMAP source = cast.MakeTextBitmap(kSlot, nullptr, 0);
    ASSERT_NE(source, nullptr);
    const CPoint size = cast.GetTxtSize(kSlot);
    // The plain picture is kept as the record's source, at 1 bit per pixel and exactly the text
    // size.
    EXPECT_EQ(source, cast.slotRecord(kSlot).source);
    EXPECT_EQ(source->bitsPerPixel(), 1);
    EXPECT_EQ(source->width(), size.x);
    EXPECT_EQ(source->height(), size.y);
    // The background becomes the transparent colour and palette entry 0, with the text colour as
    // entry 1; the mask then makes exactly the index-1 pixels opaque.
    EXPECT_EQ(cast.slotRecord(kSlot).transparent, c.background);
    PALETTEENTRY entries[2];
    ASSERT_EQ(GetPaletteEntries(cast.GetMempal(kSlot), 0, 2, entries), 2u);
    EXPECT_EQ(RGB(entries[0].peRed, entries[0].peGreen, entries[0].peBlue), c.background);
    EXPECT_EQ(RGB(entries[1].peRed, entries[1].peGreen, entries[1].peBlue), c.color);
    ASSERT_TRUE(display() && mask());
    // Text pixels are opaque, the background transparent.
    int inked = 0;
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) {
        const bool ink = pixelAt(source, x, y) != 0;
        inked += ink;
        ASSERT_EQ(opaque(x, y), ink) << x << "," << y;
      }
    }
    // Requiring some ink keeps an all-background picture from passing the loop trivially.
    EXPECT_GT(inked, 0);
  }
}

TEST_F(TextMemberTest, PlainBitmapAlignsWithinTheGivenSize) {
  const char* text = "i\r\nWWW";
  const LOGFONTA lf = gothic();
  const CSize block = measure(lf, text);
  // The target is 40 pixels wider and 30 taller than the text, so centring moves it down 15 rows
  // and bottom alignment 30.
  const POINT size{block.cx + 40, block.cy + 30};
  struct Case {
    int align;
    UINT format;
    int top;
  };
  // Alignments -1 and 0 are top-left, 1 and 2 are centred and right-aligned at the top, 3 and 5
  // are vertically centred left and right, and 7 is centred at the bottom.
  const Case cases[] = {
      {-1, DT_LEFT, 0},
      {0, DT_LEFT, 0},
      {1, DT_CENTER, 0},
      {2, DT_RIGHT, 0},
      {3, DT_LEFT, (size.y - block.cy) / 2},
      {5, DT_RIGHT, (size.y - block.cy) / 2},
      {7, DT_CENTER, size.y - block.cy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    makeText(text, 0);
    HBITMAP source = cast.MakeTextBitmap(kSlot, &size, c.align);
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->width(), size.x);
    ASSERT_EQ(source->height(), size.y);
    // The reference draws the text with the matching DrawText format inside a rectangle that
    // starts at the expected top row.
    const GlyphPicture expected(lf, text, size.x, size.y, RECT{0, c.top, size.x, size.y}, c.format);
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) {
        // Index 1 is the text colour.
        ASSERT_EQ(pixelAt(source, x, y) != 0, expected.ink(x, y)) << x << "," << y;
      }
    }
  }
}

TEST_F(TextMemberTest, NothingRendersWithoutText) {
  makeText("", kRed, 0, 2, 2);
  // An empty string renders nothing: there is no source, and MakeTextBitmap2 leaves display and
  // mask unset.
  EXPECT_EQ(cast.MakeTextBitmap(kSlot, nullptr, 0), nullptr);
  cast.MakeTextBitmap2(kSlot);
  EXPECT_EQ(display(), nullptr);
  EXPECT_EQ(mask(), nullptr);
  // Slot -1 is outside the table.
  EXPECT_EQ(cast.MakeTextBitmap(-1, nullptr, 0), nullptr);
  EXPECT_EQ(cast.MakeTextBitmap(7, nullptr, 0), nullptr);  // no text record
  cast.MakeTextBitmap2(7);
  EXPECT_EQ(cast.GetMember(7), nullptr);
  // A stored length beyond the string reads only the string.
  makeText("ab", kRed);
  cast.slotRecord(kSlot).text->length = 1000;
  cast.MakeTextBitmap2(kSlot);
  ASSERT_NE(display(), nullptr);
  // The width is that of "ab" alone, as DrawText measures it.
  EXPECT_EQ(display()->width(), measure(gothic(), "ab").cx);
}

TEST_F(TextMemberTest, DecoratedSizeAddsTwiceTheOutlineAndTheShadow) {
  struct Case {
    int shadow;
    int outline;
    bool italic;
  };
  const char* text = "Size \x83\x54\x83\x43\x83\x59\r\nline";  // サイズ
  // The cases cover shadow and outline together, each alone, neither, and an italic form of the
  // first.
  for (const Case& c : {Case{3, 2, false}, Case{0, 0, false}, Case{5, 0, false}, Case{0, 4, false},
                        Case{3, 2, true}}) {
    SCOPED_TRACE(testing::Message() << c.shadow << " " << c.outline << " " << c.italic);
    const LOGFONTA lf = gothic(-16, c.italic);
    makeText(text, kRed, 0, c.shadow, c.outline, 0, lf);
    cast.MakeTextBitmap2(kSlot);
    ASSERT_NE(display(), nullptr);
    const CSize block = measure(lf, text);
    // An italic face leans past its cell, so the member adds the font box's left overhang, taken
    // as a positive number, to the width only.
    const int widening = c.italic ? std::abs(outlineMetrics(lf).otmrcFontBox.left) : 0;
    // With shadow 3 and outline 2, the display is 7 pixels wider and taller than the block: an
    // outline on both sides plus the shadow offset on one.
    EXPECT_EQ(display()->width(), block.cx + widening + 2 * c.outline + c.shadow);
    EXPECT_EQ(display()->height(), block.cy + 2 * c.outline + c.shadow);
    if (c.italic) {
      EXPECT_GT(widening, 0);
    }
  }
}

TEST_F(TextMemberTest, PlainDecoratedTextShowsItsGlyphsInColourOne) {
  const char* text = "\x93\xFA\x96\x7B Tavrin";  // 日本 Tavrin
  makeText(text, kRed);
  // With no decorations the display is just the text block, with glyph pixels in colour one and
  // every other pixel transparent.
  cast.MakeTextBitmap2(kSlot);
  const CSize block = measure(gothic(), text);
  const GlyphPicture glyphs(gothic(), text, block.cx, block.cy, RECT{0, 0, block.cx, block.cy},
                            DT_LEFT);
  expectPixels([&](int x, int y, COLORREF* color) {
    *color = kRed;
    return glyphs.ink(x, y);
  });
}

TEST_F(TextMemberTest, ShadowOnlyWhereTheMovedGlyphsLeaveTheGlyphs) {
  const char* text = "Ab\x93\xFA";  // Ab日
  const int s = 3;
  makeText(text, kRed, 0, s, 0);
  cast.MakeTextBitmap2(kSlot);
  const CSize block = measure(gothic(), text);
  const GlyphPicture glyphs(gothic(), text, block.cx, block.cy, RECT{0, 0, block.cx, block.cy},
                            DT_LEFT);
  int shadowPixels = 0;
  // Glyphs win over the shadow; a non-glyph pixel shows kGreen only where the glyphs, moved s
  // pixels right and down, have ink.
  expectPixels([&](int x, int y, COLORREF* color) {
    if (glyphs.ink(x, y)) {
      *color = kRed;
      return true;
    }
    *color = kGreen;
    shadowPixels += glyphs.ink(x - s, y - s);
    return glyphs.ink(x - s, y - s);
  });
  // At least one shadow pixel must show, or the check would also pass on a member without shadow.
  EXPECT_GT(shadowPixels, 0);
}

TEST_F(TextMemberTest, OutlineRingsTheGlyphsAndCoversTheShadow) {
  const char* text = "oX\x82\xA0";  // oXあ
  const int o = 2;
  const int s = 3;
  makeText(text, kRed, 0, s, o);
  cast.MakeTextBitmap2(kSlot);
  const CSize block = measure(gothic(), text);
  // The glyphs sit at the top-left corner: the ring is cut off left and above.
  const GlyphPicture glyphs(gothic(), text, block.cx, block.cy, RECT{0, 0, block.cx, block.cy},
                            DT_LEFT);
  // The picture grows by the ring on both sides and by the shadow on one: block + 2·2 + 3 in each
  // direction.
  const int width = block.cx + 2 * o + s;
  const int height = block.cy + 2 * o + s;
  // Ring pixels outside the picture are lost and cast no shadow.
  auto ring = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height || glyphs.ink(x, y)) return false;
    // The ring takes every non-glyph pixel within o pixels of a glyph in both x and y, a 5×5
    // window for o 2.
    for (int dy = -o; dy <= o; ++dy) {
      for (int dx = -o; dx <= o; ++dx) {
        if (glyphs.ink(x + dx, y + dy)) return true;
      }
    }
    return false;
  };
  int outlinePixels = 0, shadowPixels = 0;
  // Precedence runs glyph in colour one, then outline in colour four, then the shadow cast by
  // glyphs and ring together in colour three.
  expectPixels([&](int x, int y, COLORREF* color) {
    if (glyphs.ink(x, y)) {
      *color = kRed;
      return true;
    }
    if (ring(x, y)) {
      *color = kYellow;
      ++outlinePixels;
      return true;
    }
    if (glyphs.ink(x - s, y - s) || ring(x - s, y - s)) {
      *color = kGreen;
      ++shadowPixels;
      return true;
    }
    return false;
  });
  EXPECT_GT(outlinePixels, 0);
  EXPECT_GT(shadowPixels, 0);
}

TEST_F(TextMemberTest, AlignmentOfTwoLines) {
  const char* text = "i\r\nWWWW";
  const CSize block = measure(gothic(), text);
  struct Case {
    int alignment;
    UINT format;
  };
  // Alignments 0, 1 and 2 place each line left, centred or right within the block, as DrawText
  // does with the same format.
  for (const Case& c : {Case{0, DT_LEFT}, Case{1, DT_CENTER}, Case{2, DT_RIGHT}}) {
    SCOPED_TRACE(c.alignment);
    makeText(text, kBlue, 0, 0, 0, c.alignment);
    cast.MakeTextBitmap2(kSlot);
    const GlyphPicture glyphs(gothic(), text, block.cx, block.cy, RECT{0, 0, block.cx, block.cy},
                              c.format);
    expectPixels([&](int x, int y, COLORREF* color) {
      *color = kBlue;
      return glyphs.ink(x, y);
    });
  }
  // Other alignments draw no text at all.
  makeText(text, kBlue, 0, 0, 0, 3);
  cast.MakeTextBitmap2(kSlot);
  expectPixels([](int, int, COLORREF*) { return false; });
}

TEST_F(TextMemberTest, GradientBandsFollowTheFontBox) {
  // A 20-pixel cell gives a font box 20 rows high: m = 2, g = 16.
  const LOGFONTA lf = gothic(20);
  // A positive lfHeight asks for the cell height, so the font box should span 20 rows.
  const RECT box = outlineMetrics(lf).otmrcFontBox;
  ASSERT_EQ(std::abs(box.top - box.bottom), 20);
  const COLORREF top = RGB(240, 16, 100);
  const COLORREF bottom = RGB(16, 224, 60);
  // Full-width blocks and bars put ink into most rows; two lines make the
  // picture taller than one band.
  const char* text = "\x81\xA1\x81\x62|gj\r\n\x81\xA1\x81\x62|gj";  // ■｜|gj twice
  ASSERT_EQ(cast.SetTextValue(kSlot, text), 1);
  ASSERT_EQ(cast.SetTextFont(kSlot, &lf), 1);
  ASSERT_EQ(cast.SetTextColor2(kSlot, top, bottom, kGreen, kYellow), 1);
  ASSERT_EQ(cast.SetTextInfo(kSlot, 1, 0, 0), 1);
  cast.MakeTextBitmap2(kSlot);
  ASSERT_NE(display(), nullptr);
  // Rows 0 and 1 keep the top colour and rows 18 on the bottom colour, while rows 2 to 17 step
  // through 16 blends with integer division; at row 10, k is 8 and red is (240·8 + 16·8)/16 = 128.
  auto expected = [&](int y) {
    if (y < 2) return top;
    if (y >= 18) return bottom;
    const int k = y - 2;
    auto blend = [&](int a, int b) { return (a * (16 - k) + b * k) / 16; };
    return RGB(blend(GetRValue(top), GetRValue(bottom)), blend(GetGValue(top), GetGValue(bottom)),
               blend(GetBValue(top), GetBValue(bottom)));
  };
  // Both lines show the same band.
  int checkedRows = 0;
  for (int y = 0; y < std::min(40, display()->height()); ++y) {
    bool inked = false;
    for (int x = 0; x < display()->width(); ++x) {
      if (!opaque(x, y)) continue;
      inked = true;
      // y % 20 folds the second line onto the first, since each line restarts the band.
      ASSERT_EQ(pixelAt(display(), x, y), expected(y % 20)) << x << "," << y;
    }
    checkedRows += inked;
  }
  // At least 24 of the first 40 rows must carry ink, so most band rows of both lines get checked.
  EXPECT_GE(checkedRows, 24);
  EXPECT_EQ(expected(2), top);
  // Row 17 is still one step short of the bottom colour; only row 18 reaches it.
  EXPECT_NE(expected(17), bottom);
}

}  // namespace
