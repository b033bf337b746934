// Text members: the text record of a slot and the two renderers that turn it
// into the slot's picture and mask.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/cast/memberdata.h"

namespace {

constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr COLORREF kBlack = 0x00000000;

// The font of a text record, deleted when it goes out of scope.
class ScopedFont {
public:
  explicit ScopedFont(const LOGFONTA& logFont) : m_font(CreateFontIndirect(&logFont)) {}
  ~ScopedFont() { DeleteObject(m_font); }
  ScopedFont(const ScopedFont&) = delete;
  ScopedFont& operator=(const ScopedFont&) = delete;
  HFONT get() const { return m_font; }

private:
  HFONT m_font;
};

// A memory context that lets go of its picture and font before they die.
class ScopedDC {
public:
  ScopedDC(HBITMAP bitmap, HFONT font) {
    m_dc.CreateCompatibleDC(nullptr);
    if (bitmap) m_dc.SelectObject(bitmap);
    m_dc.SelectObject(font);
  }
  ~ScopedDC() {
    m_dc.SelectObject(static_cast<HBITMAP>(nullptr));
    m_dc.SelectObject(static_cast<HFONT>(nullptr));
    m_dc.DeleteDC();
  }
  ScopedDC(const ScopedDC&) = delete;
  ScopedDC& operator=(const ScopedDC&) = delete;
  CDC* operator->() { return &m_dc; }
  CDC* get() { return &m_dc; }

private:
  CDC m_dc;
};

struct RegionDeleter {
  void operator()(Region* region) const { DeleteObject(region); }
};
using RegionPtr = std::unique_ptr<Region, RegionDeleter>;

// The bytes of the text; a length that disagrees with the string never
// reads past it.
int textLength(const TextRecord& record) {
  return int(std::clamp<std::size_t>(std::size_t(std::max<LONG>(record.length, 0)), 0,
                                     record.text.size()));
}

void drawRecordText(CDC* dc, const TextRecord& record, RECT* rect, UINT format) {
  dc->DrawText(record.text.c_str(), textLength(record), rect, format);
}

CSize measureText(CDC* dc, const TextRecord& record) {
  RECT rect{0, 0, 0, 0};
  drawRecordText(dc, record, &rect, DT_CALCRECT | DT_NOPREFIX);
  return CSize(rect.right, rect.bottom);
}

constexpr UINT kHorizontalFormats[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};

// Horizontal alignment of the record: 0 left, 1 centred, 2 right.
bool alignmentFormat(LONG alignment, UINT* format) {
  if (alignment < 0 || alignment > 2) return false;
  *format = kHorizontalFormats[alignment] | DT_NOCLIP | DT_NOPREFIX;
  return true;
}

// Turns every pixel within `radius` columns and rows of a black pixel black:
// the same pixels as drawing the black text at each offset of the square,
// clipped at the edges, without drawing it (2r + 1)^2 times. Both passes walk
// whole rows.
void growBlack(Bitmap& mask, int radius) {
  const int width = mask.width();
  const int height = mask.height();
  const std::size_t w = std::size_t(width);
  // Rows: 1 where any black lies within radius columns.
  std::vector<std::uint8_t> nearBlack(w * std::size_t(height));
  std::vector<int> prefix(w + 1);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(mask.row(y));
    for (int x = 0; x < width; ++x) prefix[x + 1] = prefix[x] + ((row[x] & 0xFFFFFF) == 0 ? 1 : 0);
    std::uint8_t* out = nearBlack.data() + std::size_t(y) * w;
    if (prefix[w] == 0) continue;  // stays 0
    for (int x = 0; x < width; ++x) {
      out[x] = prefix[std::min(width, x + radius + 1)] - prefix[std::max(0, x - radius)] > 0;
    }
  }
  // Columns: a running count per column of the rows y - radius to y + radius.
  std::vector<int> counts(w);
  auto addRow = [&](int y, int sign) {
    const std::uint8_t* in = nearBlack.data() + std::size_t(y) * w;
    for (std::size_t x = 0; x < w; ++x) counts[x] += sign * in[x];
  };
  for (int y = 0; y < std::min(radius, height); ++y) addRow(y, 1);
  for (int y = 0; y < height; ++y) {
    if (y + radius < height) addRow(y + radius, 1);
    if (y - radius - 1 >= 0) addRow(y - radius - 1, -1);
    auto* row = reinterpret_cast<std::uint32_t*>(mask.row(y));
    for (std::size_t x = 0; x < w; ++x) {
      if (counts[x] > 0) row[x] = 0;
    }
  }
}

// Writes the gradient bands into a 32-bit picture: F rows a line, colour 1
// in the top margin of m rows, a blend over g rows and colour 2 in the lower
// part.
void paintGradient(Bitmap& image, int fontBoxHeight, COLORREF color1, COLORREF color2) {
  const int f = fontBoxHeight;
  if (f <= 0) return;
  const int m = int(f * 0.1);
  const int g = f - 2 * m;
  const int lines = image.height() / f;
  const int width = image.width();
  auto fillRow = [&](int y, int r, int gr, int b) {
    const std::uint32_t value =
        (std::uint32_t(r) << 16) | (std::uint32_t(gr) << 8) | std::uint32_t(b);
    auto* row = reinterpret_cast<std::uint32_t*>(image.row(y));
    std::fill(row, row + width, value);
  };
  const int r1 = GetRValue(color1), g1 = GetGValue(color1), b1 = GetBValue(color1);
  const int r2 = GetRValue(color2), g2 = GetGValue(color2), b2 = GetBValue(color2);
  for (int i = 0; i < lines; ++i) {
    const int top = i * f;
    for (int y = top + f / 2; y <= top + f - 1; ++y) fillRow(y, r2, g2, b2);
    for (int k = 0; k < g; ++k) {
      fillRow(top + m + k, (r1 * (g - k) + r2 * k) / g, (g1 * (g - k) + g2 * k) / g,
              (b1 * (g - k) + b2 * k) / g);
    }
  }
}

}  // namespace

int memberdata::NewText(int slot) {
  if (!validSlot(slot)) return 0;
  b_data2& record = m_slots[slot];
  record.saved.reset();
  if (!record.text) record.text = new TextRecord{};
  record.text->length = 0;
  record.text->text.clear();
  record.text->hasText = false;
  return 1;
}

int memberdata::DeleteText(int slot) {
  if (!validSlot(slot)) return 0;
  delete m_slots[slot].text;
  m_slots[slot].text = nullptr;
  return 1;
}

int memberdata::SetTextValue(int slot, const char* text) {
  if (!text || !validSlot(slot)) return 0;
  DelMember(slot);
  auto* record = new TextRecord{};
  record->text = text;
  record->length = LONG(record->text.size());
  record->hasText = true;
  m_slots[slot].text = record;
  return 1;
}

int memberdata::SetTextFont(int slot, const LOGFONTA* font) {
  if (!validSlot(slot) || !m_slots[slot].text || !font) return 0;
  m_slots[slot].text->font = *font;
  return 1;
}

int memberdata::GetTextFont(int slot, LOGFONTA* font) const {
  if (!validSlot(slot) || !m_slots[slot].text || !font) return 0;
  *font = m_slots[slot].text->font;
  return 1;
}

int memberdata::SetTextColor(int slot, COLORREF color) {
  if (!validSlot(slot) || !m_slots[slot].text) return 0;
  m_slots[slot].text->color1 = color;
  return 1;
}

COLORREF memberdata::GetTextColor(int slot) const {
  if (!validSlot(slot) || !m_slots[slot].text) return 0xFFFFFFFF;
  return m_slots[slot].text->color1;
}

int memberdata::SetTextColor2(int slot, COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4) {
  if (!validSlot(slot) || !m_slots[slot].text) return 0;
  TextRecord& record = *m_slots[slot].text;
  record.color1 = c1;
  record.color2 = c2;
  record.color3 = c3;
  record.color4 = c4;
  return 1;
}

int memberdata::GetTextColor2(int slot, COLORREF* c1, COLORREF* c2, COLORREF* c3,
                              COLORREF* c4) const {
  if (!validSlot(slot) || !m_slots[slot].text) return 0;
  const TextRecord& record = *m_slots[slot].text;
  if (c1) *c1 = record.color1;
  if (c2) *c2 = record.color2;
  if (c3) *c3 = record.color3;
  if (c4) *c4 = record.color4;
  return 1;
}

int memberdata::SetTextInfo(int slot, int gradient, int shadow, int outline) {
  if (!validSlot(slot) || !m_slots[slot].text) return 0;
  TextRecord& record = *m_slots[slot].text;
  record.gradient = gradient;
  record.shadow = shadow;
  record.outline = outline;
  return 1;
}

int memberdata::GetTextInfo(int slot, int* gradient, int* shadow, int* outline) const {
  if (!validSlot(slot) || !m_slots[slot].text) return 0;
  const TextRecord& record = *m_slots[slot].text;
  if (gradient) *gradient = record.gradient;
  if (shadow) *shadow = record.shadow;
  if (outline) *outline = record.outline;
  return 1;
}

int memberdata::SetTextPos(int slot, int alignment) {
  if (!validSlot(slot) || !m_slots[slot].text) return 0;
  m_slots[slot].text->alignment = alignment;
  return 1;
}

int memberdata::GetTextPos(int slot) const {
  if (!validSlot(slot) || !m_slots[slot].text) return 0;
  return m_slots[slot].text->alignment;
}

const char* memberdata::GetText(int slot) const {
  if (!validSlot(slot) || !m_slots[slot].text || !m_slots[slot].text->hasText) return nullptr;
  return m_slots[slot].text->text.c_str();
}

CPoint memberdata::GetTxtSize(int slot) const {
  if (!validSlot(slot) || !m_slots[slot].text) return CPoint(0, 0);
  const TextRecord& record = *m_slots[slot].text;
  ScopedFont font(record.font);
  if (!font.get()) return CPoint(0, 0);
  ScopedDC screen(nullptr, font.get());  // no picture: measures like the screen
  const CSize size = measureText(screen.get(), record);
  return CPoint(size.cx, size.cy);
}

namespace {

// Text pictures larger than this come only from damaged files (a stage is at
// most 1600 x 1200); they are not drawn, so loading such a file stays quick.
#if defined(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION)
constexpr long long kMaxTextPixels = 512LL * 256;  // quick inputs while fuzzing
#else
constexpr long long kMaxTextPixels = 4096LL * 2048;
#endif

bool drawableTextSize(long long width, long long height) {
  return width > 0 && height > 0 && width <= Bitmap::kMaxSide && height <= Bitmap::kMaxSide &&
         width * height <= kMaxTextPixels;
}

}  // namespace

HBITMAP memberdata::MakeTextBitmap(int slot, const POINT* size, int align) {
  if (!validSlot(slot) || !m_slots[slot].text || m_slots[slot].text->length == 0) return nullptr;
  b_data2& slotRecord = m_slots[slot];
  const TextRecord& record = *slotRecord.text;
  const CPoint measured = size ? CPoint(size->x, size->y) : GetTxtSize(slot);
  const int width = measured.x;
  const int height = measured.y;
  const COLORREF background = record.color1 == kBlack ? kWhite : kBlack;
  if (!drawableTextSize(width, height)) return nullptr;

  ScopedFont font(record.font);
  if (!font.get()) return nullptr;
  const RGBQUAD colors[2] = {
      {GetBValue(background), GetGValue(background), GetRValue(background), 0},
      {GetBValue(record.color1), GetGValue(record.color1), GetRValue(record.color1), 0}};
  HBITMAP bitmap = Bitmap::create(width, height, 1, colors, 2);
  if (!bitmap) return nullptr;
  const PALETTEENTRY entries[2] = {
      {GetRValue(background), GetGValue(background), GetBValue(background), 1},
      {GetRValue(record.color1), GetGValue(record.color1), GetBValue(record.color1), 1}};
  HPALETTE palette = CreatePalette(entries, 2);
  {
    ScopedDC dc(bitmap, font.get());
    dc->FillSolidRect(0, 0, width, height, background);
    dc->SetTextColor(record.color1);
    dc->SetBkColor(background);
    dc->SetBkMode(OPAQUE);
    RECT rect{0, 0, width, height};
    UINT format = DT_LEFT | DT_TOP | DT_NOCLIP | DT_NOPREFIX;
    if (align != -1) {
      const int horizontal = align % 3;
      const int vertical = align / 3;
      // Remainders of negative values other than -1 fall back to the left.
      format =
          (horizontal > 0 ? kHorizontalFormats[horizontal] : DT_LEFT) | DT_NOCLIP | DT_NOPREFIX;
      const int textHeight = measureText(dc.get(), record).cy;
      if (vertical == 1) {
        rect.top = (height - textHeight) / 2;
        rect.bottom = rect.top + textHeight;
      } else if (vertical == 2) {
        rect.top = height - textHeight;
      }
    }
    drawRecordText(dc.get(), record, &rect, format);
  }

  if (slotRecord.display && slotRecord.display != slotRecord.source) {
    DeleteObject(slotRecord.display);
  }
  DeleteObject(slotRecord.source);
  DeleteObject(slotRecord.mask);
  DeleteObject(slotRecord.palette);
  slotRecord.source = bitmap;
  slotRecord.display = nullptr;
  slotRecord.mask = nullptr;
  slotRecord.palette = palette;
  slotRecord.transparent = background;
  MakeBitmap(slot);
  return bitmap;
}

void memberdata::MakeTextBitmap2(int slot) {
  if (!validSlot(slot) || !m_slots[slot].text || m_slots[slot].text->length == 0) return;
  const TextRecord& record = *m_slots[slot].text;
  ScopedFont font(record.font);
  if (!font.get()) return;

  // The block of text, widened for italics by how far the font box reaches
  // left of the pen.
  CSize block;
  OUTLINETEXTMETRICA metrics;
  {
    ScopedDC measure(nullptr, font.get());
    block = measureText(measure.get(), record);
    if (!measure->GetOutlineTextMetrics(&metrics)) return;
  }
  if (record.font.lfItalic) block.cx += std::abs(metrics.otmrcFontBox.left);
  const int o = record.outline;
  const int s = record.shadow;
  const long long width = (long long)block.cx + 2LL * o + s;
  const long long height = (long long)block.cy + 2LL * o + s;
  if (!drawableTextSize(width, height)) return;

  std::unique_ptr<Bitmap> image(Bitmap::create(int(width), int(height), 32));
  // Only black and white are drawn into the mask, so 32 bits serve as well as 16.
  std::unique_ptr<Bitmap> mask(Bitmap::create(int(width), int(height), 32));
  if (!image || !mask) return;
  ScopedDC imageDC(image.get(), font.get());
  ScopedDC maskDC(mask.get(), font.get());
  imageDC->FillSolidRect(0, 0, int(width), int(height), record.color1);

  if (record.gradient) {
    const RECT& box = metrics.otmrcFontBox;
    paintGradient(*image, std::abs(box.top - box.bottom), record.color1, record.color2);
  }

  UINT format = 0;
  const bool drawsText = alignmentFormat(record.alignment, &format);
  maskDC->SetBkMode(TRANSPARENT);
  auto drawText = [&](COLORREF color) {
    if (!drawsText) return;
    maskDC->SetTextColor(color);
    // The measured rectangle at the top-left corner: the spare o + s pixels
    // lie right and below, and the outline is cut off left and above, as
    // the text dialog renders it too.
    RECT rect{0, 0, block.cx, block.cy};
    drawRecordText(maskDC.get(), record, &rect, format);
  };
  auto drawGlyphsOnWhite = [&] {
    maskDC->FillSolidRect(0, 0, int(width), int(height), kWhite);
    drawText(kBlack);
  };

  // The outline ring: the glyphs grown by o on every side, less the glyphs.
  RegionPtr outline;
  if (o > 0) {
    drawGlyphsOnWhite();
    growBlack(*mask, o);
    drawText(kWhite);
    outline.reset(MakeBitmapRgn(maskDC.get(), int(width), int(height)));
  }
  drawGlyphsOnWhite();

  // The shadow: glyphs and outline moved by (s, s), where they leave them.
  RegionPtr shadow;
  if (s != 0) {
    RegionPtr glyphs(MakeBitmapRgn(maskDC.get(), int(width), int(height)));
    RegionPtr body(CreateRgnFromRects(nullptr, 0));
    if (glyphs) CombineRgn(body.get(), body.get(), glyphs.get(), RGN_OR);
    if (outline) CombineRgn(body.get(), body.get(), outline.get(), RGN_OR);
    shadow.reset(CreateRgnFromRects(nullptr, 0));
    CombineRgn(shadow.get(), body.get(), nullptr, RGN_COPY);
    OffsetRgn(shadow.get(), s, s);
    CombineRgn(shadow.get(), shadow.get(), body.get(), RGN_DIFF);
  }

  maskDC->PatBlt(0, 0, int(width), int(height), DSTINVERT);
  imageDC->BitBlt(0, 0, int(width), int(height), maskDC.get(), 0, 0, SRCAND);
  maskDC->PatBlt(0, 0, int(width), int(height), DSTINVERT);
  if (shadow) {
    maskDC->FillRgn(shadow.get(), kBlack);
    imageDC->FillRgn(shadow.get(), record.color3);
  }
  if (outline) {
    maskDC->FillRgn(outline.get(), kBlack);
    imageDC->FillRgn(outline.get(), record.color4);
  }
  MakeBitmap2(slot, image.get(), mask.get());
}
