// Display picture and transparency mask of bitmap members: rotation,
// transparent colour, and installing a ready picture and mask.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/cast/memberdata.h"

namespace {

// Marks a member with no transparent colour; MakeBitmap compares record.transparent against it.
constexpr COLORREF kNone = 0xFFFFFFFF;

// Pixels of 24 or 32 bits, read and written as 0x00BBGGRR.
template <int Bytes>
struct DirectPixels {
  // Bytes are stored blue, green, red; bytes 10, 20, 30 read as 0x000A141E, red landing in the low
  // byte.
  static DWORD read(const BYTE* row, int x) {
    const BYTE* p = row + x * Bytes;
    return DWORD(p[2]) | (DWORD(p[1]) << 8) | (DWORD(p[0]) << 16);
  }
  // The exact inverse of read, so a value read and written back leaves the bytes unchanged.
  static void write(BYTE* row, int x, DWORD value) {
    BYTE* p = row + x * Bytes;
    p[0] = GetBValue(value);
    p[1] = GetGValue(value);
    p[2] = GetRValue(value);
  }
};

// Palette indexes of 1, 4 or 8 bits, read shifted down to the index and
// written whole (clearing bits as well as setting them).
template <int Bpp>
struct IndexedPixels {
  static constexpr int kPerByte = 8 / Bpp;
  static constexpr int kMax = (1 << Bpp) - 1;
  // The leftmost pixel sits in the high bits: for 4 bits x = 0 shifts by 4 and x = 1 by 0; for 1
  // bit x = 3 shifts by 4.
  static int shift(int x) { return 8 - Bpp - (x % kPerByte) * Bpp; }
  static DWORD read(const BYTE* row, int x) {
    if constexpr (Bpp == 8) return row[x];
    return (row[x / kPerByte] >> shift(x)) & kMax;
  }
  static void write(BYTE* row, int x, DWORD value) {
    if constexpr (Bpp == 8) {
      row[x] = BYTE(value);
    } else {
      BYTE& b = row[x / kPerByte];
      const int s = shift(x);
      // The pixel's field is cleared before the new value goes in, and the value is cut to Bpp
      // bits so it cannot spill into neighbours; with 4 bits, b = 0xAB, x = 1 and value 5 give
      // 0xA5.
      b = BYTE((b & ~(kMax << s)) | ((int(value) & kMax) << s));
    }
  }
};

// Mask bits are packed most significant first, 1 meaning transparent, and each call sets or clears
// exactly one bit.
void writeMaskBit(BYTE* row, int x, bool transparent) {
  const BYTE bit = BYTE(128 >> (x % 8));
  if (transparent) {
    row[x / 8] |= bit;
  } else {
    row[x / 8] &= BYTE(~bit);
  }
}

// What a source pixel becomes: its own value with mask 0, or the fill value
// with mask 1 when it is the transparent key.
struct KeyRule {
  bool keyed = false;
  DWORD key = 0;
  DWORD fill = 0;
};

template <class Pixels>
void applyRule(const KeyRule& rule, const BYTE* sourceRow, int sx, BYTE* displayRow, BYTE* maskRow,
               int dx) {
  const DWORD v = Pixels::read(sourceRow, sx);
  // An unkeyed rule never makes a pixel transparent, whatever its value.
  const bool transparent = rule.keyed && v == rule.key;
  Pixels::write(displayRow, dx, transparent ? rule.fill : v);
  writeMaskBit(maskRow, dx, transparent);
}

template <class Pixels>
void copyKeyed(const Bitmap& source, Bitmap& display, Bitmap& mask, const KeyRule& rule) {
  // Source and destination share coordinates, so display and mask must be at least as large as the
  // source.
  const int width = source.width();
  for (int y = 0; y < source.height(); ++y) {
    const BYTE* sourceRow = source.row(y);
    BYTE* displayRow = display.row(y);
    BYTE* maskRow = mask.row(y);
    for (int x = 0; x < width; ++x) applyRule<Pixels>(rule, sourceRow, x, displayRow, maskRow, x);
  }
}

// Destination offset (x, y) from the display's centre reads source point
// ((c x + s y) / 1000 + cx, cy - (s x - c y) / 1000); the numerators step by
// c and s along a row.
template <class Pixels>
void rotateKeyed(const Bitmap& source, Bitmap& display, Bitmap& mask, const KeyRule& rule, int s,
                 int c) {
  const int width = source.width();
  const int height = source.height();
  const int cx = width / 2;
  const int cy = height / 2;
  const int hx = display.width() / 2;
  const int hy = display.height() / 2;
  // y runs over 2 × hy + 1 rows; when the display height is even that is one row too many, and the
  // break stops there, as dxEnd does for columns.
  for (int y = -hy; y <= hy; ++y) {
    const int dy = y + hy;
    if (dy >= display.height()) break;
    BYTE* displayRow = display.row(dy);
    BYTE* maskRow = mask.row(dy);
    // These are the numerators at dx = 0, that is x = -hx; each step of dx then adds c and s,
    // matching the formula above.
    int nx = c * -hx + s * y;
    int ny = s * -hx - c * y;
    const int dxEnd = std::min(display.width(), 2 * hx + 1);
    for (int dx = 0; dx < dxEnd; ++dx, nx += c, ny += s) {
      // Division truncates toward zero, so numerators from -999 to 999 all land on the centre
      // column or row.
      const int sx = nx / 1000 + cx;
      const int sy = cy - ny / 1000;
      // Destination points that fall outside the source are skipped and keep what MakeBitmap
      // filled in beforehand: a transparent mask bit and, for indexed pictures, the fill index.
      if (sx < 0 || sx >= width || sy < 0 || sy >= height) continue;
      applyRule<Pixels>(rule, source.row(sy), sx, displayRow, maskRow, dx);
    }
  }
}

template <class Pixels>
void prepare(const Bitmap& source, Bitmap& display, Bitmap& mask, const KeyRule& rule, bool rotate,
             int s, int c) {
  if (rotate) {
    rotateKeyed<Pixels>(source, display, mask, rule, s, c);
  } else {
    copyKeyed<Pixels>(source, display, mask, rule);
  }
}

// Dispatches on depth; other depths are left as they were created.
void prepareAnyDepth(const Bitmap& source, Bitmap& display, Bitmap& mask, const KeyRule& rule,
                     bool rotate, int s, int c) {
  switch (source.bitsPerPixel()) {
    case 1:
      prepare<IndexedPixels<1>>(source, display, mask, rule, rotate, s, c);
      break;
    case 4:
      prepare<IndexedPixels<4>>(source, display, mask, rule, rotate, s, c);
      break;
    case 8:
      prepare<IndexedPixels<8>>(source, display, mask, rule, rotate, s, c);
      break;
    case 24:
      prepare<DirectPixels<3>>(source, display, mask, rule, rotate, s, c);
      break;
    case 32:
      prepare<DirectPixels<4>>(source, display, mask, rule, rotate, s, c);
      break;
    default:
      break;
  }
}

// A byte holding the index in every pixel position.
int indexPattern(DWORD index, int bpp) {
  // Repeats the index across a byte for filling with memset: index 3 at 4 bits gives 0x33, any odd
  // index at 1 bit gives 0xFF.
  switch (bpp) {
    case 1:
      return index & 1 ? 0xFF : 0x00;
    case 4:
      return int(index & 0x0F) * 0x11;
    default:
      return int(index & 0xFF);
  }
}

std::vector<RGBQUAD> tableOf(HPALETTE palette) {
  std::vector<RGBQUAD> table;
  if (!palette) return table;
  for (const PALETTEENTRY& e : palette->entries()) {
    // PALETTEENTRY lists red first and RGBQUAD blue first, so the channels are reordered here.
    table.push_back(RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0});
  }
  return table;
}

// The slot's palette as colour table, or the picture's own when it has none.
std::vector<RGBQUAD> colorTableFor(HPALETTE palette, const Bitmap& picture) {
  // Pictures deeper than 8 bits carry no colour table.
  if (picture.bitsPerPixel() > 8) return {};
  std::vector<RGBQUAD> table = tableOf(palette);
  return table.empty() ? picture.colorTable() : table;
}

// Looks up through the slot's palette when there is one, else searches the table.
UINT nearestIndex(HPALETTE palette, const std::vector<RGBQUAD>& table, COLORREF color) {
  return palette ? GetNearestPaletteIndex(palette, color) : NearestColorIndex(table, color);
}

HBITMAP createLike(const Bitmap& picture, const std::vector<RGBQUAD>& table, int width,
                   int height) {
  return Bitmap::create(width, height, picture.bitsPerPixel(), table.data(), int(table.size()));
}

// Colour of any pixel of a picture, as 0x00BBGGRR.
COLORREF colorAt(const Bitmap& picture, const BYTE* row, int x) {
  switch (picture.bitsPerPixel()) {
    case 1:
    case 4:
    case 8: {
      const int bpp = picture.bitsPerPixel();
      // Indexes past the end of the table read as black (0).
      const int index = bpp == 8   ? row[x]
                        : bpp == 4 ? IndexedPixels<4>::read(row, x)
                                   : IndexedPixels<1>::read(row, x);
      const auto& table = picture.colorTable();
      if (index >= int(table.size())) return 0;
      return RGB(table[index].rgbRed, table[index].rgbGreen, table[index].rgbBlue);
    }
    case 16: {
      // 16-bit pixels are little-endian 5-5-5, red in bits 10 to 14; each channel scales to 0–255,
      // so 31 gives 255 and 16 gives 131.
      const int v = row[2 * x] | (row[2 * x + 1] << 8);
      return RGB(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
    }
    case 24:
      return DirectPixels<3>::read(row, x);
    case 32:
      return DirectPixels<4>::read(row, x);
    default:
      return 0;
  }
}

}  // namespace

// Returns 0 for an invalid slot or a slot without source, and 1 otherwise, also when the new
// pictures cannot be created, in which case display and mask stay null.
int memberdata::MakeBitmap(int slot) {
  if (!validSlot(slot)) return 0;
  b_data2& record = m_slots[slot];
  if (!record.source) return 0;
  const Bitmap& source = *record.source;
  // Folds the rotation into 0 to 359 and then into a table step from 0 to 626: rotation 450 gives
  // 450 & 511 = 450, (450 + 360) % 360 = 90, and k = 90 × 628 / 360 = 157.
  const int angle = ((record.rotation & 511) + 360) % 360;
  const int k = angle * 628 / 360;

  if (record.mask) DeleteObject(record.mask);
  record.mask = nullptr;
  // A display that is the source itself is not deleted here, since the source remains in use.
  if (record.display && record.display != record.source) DeleteObject(record.display);
  record.display = nullptr;
  const COLORREF transparent = record.transparent;
  // With no turn and no transparent colour the source is shown as it is and no mask is made.
  if (k == 0 && transparent == kNone) {
    record.display = record.source;
    return 1;
  }

  const std::vector<RGBQUAD> table = colorTableFor(record.palette, source);
  const int bpp = source.bitsPerPixel();
  const bool indexed = bpp <= 8;
  KeyRule rule;
  rule.keyed = transparent != kNone;
  if (indexed) {
    // Indexed pictures key and fill by palette index: the fill is the entry nearest black, the key
    // the entry nearest the transparent colour; direct pictures keep fill 0, which is black.
    rule.fill = nearestIndex(record.palette, table, 0);
    if (rule.keyed) rule.key = nearestIndex(record.palette, table, transparent);
  } else {
    rule.key = transparent;
  }

  int s = 0;
  int c = 1000;
  int width = source.width();
  int height = source.height();
  if (k != 0) {
    s = sineTable()[k];
    c = cosineTable()[k];
    // The turned bounding box plus a margin of 4; with c = 0 and s = 1000 a 200 × 100 source gives
    // 104 × 204.
    width = std::abs(c * source.width() / 1000) + std::abs(s * source.height() / 1000) + 4;
    height = std::abs(c * source.height() / 1000) + std::abs(s * source.width() / 1000) + 4;
  }
  HBITMAP display = createLike(source, table, width, height);
  HBITMAP mask = Bitmap::createMask(width, height);
  if (!display || !mask) {
    DeleteObject(display);
    DeleteObject(mask);
    return 1;
  }
  if (k != 0) {
    // Everything the turned picture does not cover stays transparent.
    std::memset(mask->bits(), 0xFF, mask->imageSize());
    // The indexed display starts filled with the fill index, so uncovered corners show it.
    if (indexed) std::memset(display->bits(), indexPattern(rule.fill, bpp), display->imageSize());
  }
  prepareAnyDepth(source, *display, *mask, rule, k != 0, s, c);
  record.display = display;
  record.mask = mask;
  return 1;
}

// Releases all three old pictures, then installs a copy of color as both source and display, with
// a new mask built from the given one; returns 0 only for an invalid slot or a null color.
int memberdata::MakeBitmap2(int slot, HBITMAP color, HBITMAP mask) {
  if (!validSlot(slot) || !color) return 0;
  b_data2& record = m_slots[slot];
  if (record.display && record.display != record.source) DeleteObject(record.display);
  if (record.source) DeleteObject(record.source);
  // The old mask is replaced as well; keeping it would leak it.
  if (record.mask) DeleteObject(record.mask);
  record.source = record.display = record.mask = nullptr;

  const int width = color->width();
  const int height = color->height();
  const std::vector<RGBQUAD> table = colorTableFor(record.palette, *color);
  HBITMAP display = createLike(*color, table, width, height);
  if (display) std::memcpy(display->bits(), color->bits(), display->imageSize());

  HBITMAP newMask = Bitmap::createMask(width, height);
  // Without a given mask, or when it cannot be created, the new mask is left as Bitmap::createMask
  // made it.
  if (newMask && mask) {
    // The given mask is read only where it overlaps the new picture.
    const int rows = std::min(height, mask->height());
    const int columns = std::min(width, mask->width());
    for (int y = 0; y < rows; ++y) {
      const BYTE* maskRow = mask->row(y);
      BYTE* outRow = newMask->row(y);
      if (mask->bitsPerPixel() == 32) {
        // Eight pixels make one mask byte.
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(maskRow);
        for (int x = 0; x < columns; x += 8) {
          const int count = std::min(8, columns - x);
          BYTE byte = 0;
          for (int i = 0; i < count; ++i) {
            // Pure white in the low 24 bits becomes transparent; the top byte is ignored.
            if ((pixels[x + i] & 0xFFFFFF) == 0xFFFFFF) byte |= BYTE(0x80 >> i);
          }
          // (0xFF >> count) keeps the bits after the last pixel of a short final group; with count
          // 3 the low five bits stay and the top three come from byte.
          outRow[x / 8] = BYTE((outRow[x / 8] & (0xFF >> count)) | byte);
        }
        continue;
      }
      for (int x = 0; x < columns; ++x) {
        // Other mask depths go pixel by pixel through colorAt, and white again means transparent.
        writeMaskBit(outRow, x, colorAt(*mask, maskRow, x) == RGB(255, 255, 255));
      }
    }
  }
  // Source and display are the same object, so release paths that skip a display equal to its
  // source delete it only once.
  record.source = record.display = display;
  record.mask = newMask;
  return 1;
}
