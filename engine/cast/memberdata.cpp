/*
 * Keeps the cast's 100 member slots and their sound slots, and answers queries about the pictures
 * they hold. A decoded picture enters through AdoptMember, which clears the slot with DelMember
 * and then calls SetMemberInfo, whose MakeBitmap call builds the display bitmap from the source.
 * Each slot also holds a saved compressed stream tagged with the source and palette handles it was
 * made from, and savedStream returns it only while both handles still match. The file also holds
 * the fixed-point rotation tables, pixel access for DIB rows, and building a region from a
 * picture's black pixels.
 */
#include "engine/cast/memberdata.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// 629 entries cover i * 0.01 radians for i = 0..628, so 0 to 6.28, just short of a full turn.
constexpr int kTableSize = 629;

std::array<int, kTableSize> makeTable(double (*function)(double)) {
  std::array<int, kTableSize> table{};
  // The int conversion truncates toward zero; for example, sin(0.5) * 1000 = 479.4 is stored as
  // 479.
  for (int i = 0; i < kTableSize; ++i) table[i] = int(function(i * 0.01) * 1000);
  return table;
}

std::array<int, kTableSize> makeSineTable() {
  auto table = makeTable([](double v) { return std::sin(v); });
  // Quarter turns exact, so 90-degree steps do not drift by a pixel.
  table[0] = 0;
  // 157 * 0.01 falls just short of pi / 2, so truncation alone would store 999 here.
  table[157] = 1000;
  table[314] = 0;
  table[471] = -1000;
  return table;
}

std::array<int, kTableSize> makeCosineTable() {
  auto table = makeTable([](double v) { return std::cos(v); });
  table[0] = 1000;
  table[157] = 0;
  table[314] = -1000;
  table[471] = 0;
  return table;
}

}  // namespace

const std::array<int, 629>& memberdata::sineTable() {
  // A function-local static is built once, on the first call, and then shared by every caller.
  static const std::array<int, kTableSize> table = makeSineTable();
  return table;
}

const std::array<int, 629>& memberdata::cosineTable() {
  static const std::array<int, kTableSize> table = makeCosineTable();
  return table;
}

memberdata::memberdata() {
  // Calling both here builds the tables when the cast is constructed, not on the first lookup.
  sineTable();
  cosineTable();
}

memberdata::~memberdata() { DeleteMember(); }

int memberdata::SetMember(int slot, const void* data, std::size_t size, int packed) {
  if (!validSlot(slot)) return 0;
  return AdoptMember(slot, BMPRead(data, size, packed));
}

int memberdata::AdoptMember(int slot, b_data picture) {
  if (!validSlot(slot)) {
    // No slot takes ownership of the handles, so they are freed here rather than leaked.
    DeleteObject(picture.source);
    DeleteObject(picture.palette);
    return 0;
  }
  // Clearing first frees the old picture, text record and saved stream; a null source then leaves
  // the slot empty and returns 0.
  DelMember(slot);
  if (!picture.source) return 0;
  b_data2& record = m_slots[slot];
  record.source = picture.source;
  record.palette = picture.palette;
  // Resets rotation to 0 with no transparent colour; the result is 1 only if MakeBitmap left a
  // display bitmap.
  SetMemberInfo(slot, 0, 0xFFFFFFFF);
  return record.display ? 1 : 0;
}

int memberdata::DelMember(int slot) {
  if (!validSlot(slot)) return 0;
  b_data2& record = m_slots[slot];
  // display may be the same handle as source, and deleting it twice would free one object twice.
  if (record.display && record.display != record.source) DeleteObject(record.display);
  if (record.source) DeleteObject(record.source);
  if (record.mask) DeleteObject(record.mask);
  if (record.palette) DeleteObject(record.palette);
  record.source = nullptr;
  record.display = nullptr;
  record.mask = nullptr;
  record.palette = nullptr;
  record.rotation = 0;
  record.transparent = 0xFFFFFFFF;
  record.labelJump = -1;
  record.saved.reset();
  // Freeing the text record also turns a text member back into an empty slot.
  DeleteText(slot);
  return 1;
}

const platform::PixelBytes* memberdata::savedStream(int slot) const {
  if (!validSlot(slot)) return nullptr;
  // A text member never gets a stream back, even when one is stored.
  const b_data2& record = m_slots[slot];
  // The handles guard against a picture swapped in behind the slot's back.
  if (!record.saved || record.text || record.saved->source != record.source ||
      record.saved->palette != record.palette) {
    return nullptr;
  }
  return &record.saved->bytes;
}

void memberdata::dropSavedStream(int slot) {
  if (validSlot(slot)) m_slots[slot].saved.reset();
}

void memberdata::keepSavedStream(int slot, platform::PixelBytes bytes) {
  if (!validSlot(slot) || !m_slots[slot].source) return;
  b_data2& record = m_slots[slot];
  // Records the current handles, so any later picture or palette swap makes savedStream refuse
  // this stream.
  record.saved = std::make_shared<const SavedStream>(
      SavedStream{record.source, record.palette, std::move(bytes)});
}

void memberdata::DeleteMember() {
  for (int slot = 0; slot < kSlots; ++slot) DelMember(slot);
  for (CWave& sound : wave) sound.Close();
}

HBITMAP memberdata::GetMember(int slot) const {
  return validSlot(slot) ? m_slots[slot].display : nullptr;
}

HBITMAP memberdata::GetMemMask(int slot) const {
  return validSlot(slot) ? m_slots[slot].mask : nullptr;
}

HPALETTE memberdata::GetMempal(int slot) const {
  return validSlot(slot) ? m_slots[slot].palette : nullptr;
}

int memberdata::SetMemberInfo(int slot, int rotation, COLORREF transparent) {
  if (!validSlot(slot)) return 0;
  b_data2& record = m_slots[slot];
  // Text members return 1 with rotation and transparency untouched; the text renderers set these
  // themselves.
  if (record.text) return 1;
  record.rotation = rotation;
  record.transparent = transparent;
  return MakeBitmap(slot);
}

int memberdata::GetMemberInfo(int slot, int* rotation, COLORREF* transparent) const {
  if (!validSlot(slot)) return 0;
  if (rotation) *rotation = m_slots[slot].rotation;
  if (transparent) *transparent = m_slots[slot].transparent;
  return 1;
}

CSize memberdata::GetMemberSize(int slot) const {
  // The size comes from the display bitmap, not the source; an empty slot reports 0 x 0.
  if (!validSlot(slot) || !m_slots[slot].display) return CSize(0, 0);
  const HBITMAP display = m_slots[slot].display;
  return CSize(display->width(), display->height());
}

int memberdata::GetMemberBitsPixel(int slot) const {
  if (!validSlot(slot) || !m_slots[slot].display) return 0;
  return m_slots[slot].display->bitsPerPixel();
}

int memberdata::GetMemberType(int slot) const {
  return validSlot(slot) && m_slots[slot].text ? 1 : 0;
}

int memberdata::GetLabeldata(int slot) const {
  return validSlot(slot) ? m_slots[slot].labelJump : -1;
}

void memberdata::SetLabeldata(int slot, int index) {
  if (validSlot(slot)) m_slots[slot].labelJump = index;
}

int memberdata::MoveMember(int start, int from) {
  // A negative start is treated as 0. The scan picks the first slot without a display; with start
  // -5 and slots 0 and 1 in use, the target is 2.
  if (!validSlot(from) || start >= kSlots) return -1;
  int target = start < 0 ? 0 : start;
  while (target < kSlots && m_slots[target].display) ++target;
  if (target == kSlots) return -1;
  // Moving a record onto itself must not drop its handles.
  if (target == from) return target;
  m_slots[target] = m_slots[from];
  // Emptying the source slot leaves the moved handles with a single owner.
  m_slots[from] = b_data2{};
  return target;
}

long memberdata::UsedMemory() const {
  long total = 0;
  for (const b_data2& record : m_slots) {
    if (!record.display) continue;
    total += long(record.display->imageSize());
    // Text bytes count only for slots that also have a display bitmap.
    if (record.text) total += record.text->length;
  }
  for (const CWave& sound : wave) total += sound.Size();
  return total;
}

int memberdata::GetCheckPoint(int slot, int x, int y) const {
  if (!validSlot(slot)) return 0;
  const b_data2& record = m_slots[slot];
  const HBITMAP display = record.display;
  // INT_MIN is refused because negating it would overflow.
  if (!display || y == INT_MIN) return 0;
  // A negative y tests the mirrored row; y = -3 tests row 3.
  if (y < 0) y = -y;
  // Points outside the picture miss instead of reading past its rows.
  if (x < 0 || x >= display->width() || y >= display->height()) return 0;
  const DWORD value =
      GetDibPixel(display->bits(), x, y, display->bitsPerPixel(), display->stride());
  if (value != 0) return 1;
  // A zero pixel counts as a hit only when the picture has no mask.
  return record.mask ? 0 : 1;
}

DWORD memberdata::GetDibPixel(const BYTE* bits, int x, int y, int bpp, int stride) {
  // The byte offset is x * bpp / 8. At 4 bits, x = 5 gives byte 2 and its low nibble; at 1 bit, x
  // = 10 gives byte 1 and the bit 128 >> 2 = 0x20.
  const BYTE* p = bits + std::ptrdiff_t(y) * stride + std::ptrdiff_t(x) * bpp / 8;
  switch (bpp) {
    case 1:
      // Returns the masked bit itself (such as 0x20), not 0 or 1.
      return *p & (128 >> (x % 8));
    case 4:
      return x % 2 == 0 ? *p >> 4 : *p & 0x0F;
    case 8:
      return *p;
    case 24:
    case 32:
      // Pixels are stored blue, green, red, and the value is packed into COLORREF order with red
      // in the low byte; the fourth byte of 32-bit pixels is ignored.
      return DWORD(p[2]) | (DWORD(p[1]) << 8) | (DWORD(p[0]) << 16);
    default:
      return 0;
  }
}

void memberdata::SetDibPixel(BYTE* bits, int x, int y, int bpp, int stride, DWORD value) {
  // Negative coordinates write nothing.
  if (x < 0 || y < 0) return;
  BYTE* p = bits + std::ptrdiff_t(y) * stride + std::ptrdiff_t(x) * bpp / 8;
  switch (bpp) {
    case 1:
      // A zero value leaves the existing bit unchanged.
      if (value) *p |= BYTE(128 >> (x % 8));
      break;
    case 4:
      if (x % 2 == 0) {
        *p = BYTE((*p & 0x0F) | ((value & 0x0F) << 4));
      } else {
        *p = BYTE((*p & 0xF0) | (value & 0x0F));
      }
      break;
    case 8:
      *p = BYTE(value);
      break;
    case 24:
    case 32:
      // This is the inverse of GetDibPixel: a COLORREF is spread back into blue, green, red byte
      // order.
      p[0] = GetBValue(value);
      p[1] = GetGValue(value);
      p[2] = GetRValue(value);
      break;
    default:
      break;
  }
}

// Returns a region made of one-row-high rectangles covering the zero (black) pixels, or null when
// there are none.
HRGN memberdata::MakeBitmapRgn(CDC* dc, int width, int height) {
  if (!dc) return nullptr;
  std::vector<RECT> runs;
  // 32-bit pictures (the text renderer's masks) are walked row by row;
  // other depths go through GetPixel.
  const HBITMAP picture = dc->GetCurrentBitmap();
  // The row walk is clamped to the picture's own size and compares only the low 24 bits, ignoring
  // alpha.
  if (picture && picture->bitsPerPixel() == 32) {
    const int columns = std::min(width, picture->width());
    const int rows = std::min(height, picture->height());
    for (int y = 0; y < rows; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(picture->row(y));
      int x = 0;
      while (x < columns) {
        while (x < columns && (row[x] & 0xFFFFFF) != 0) ++x;
        const int start = x;
        while (x < columns && (row[x] & 0xFFFFFF) == 0) ++x;
        // For example, the row values 1,0,0,1 add RECT{1, y, 3, y + 1}.
        if (x > start) runs.push_back(RECT{start, y, x, y + 1});
      }
    }
    if (runs.empty()) return nullptr;
    return CreateRgnFromRects(runs.data(), int(runs.size()));
  }
  // This path uses width and height as given and reads each pixel through the context.
  for (int y = 0; y < height; ++y) {
    int x = 0;
    while (x < width) {
      if (dc->GetPixel(x, y) != 0) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < width && dc->GetPixel(x, y) == 0) ++x;
      runs.push_back(RECT{start, y, x, y + 1});
    }
  }
  if (runs.empty()) return nullptr;
  return CreateRgnFromRects(runs.data(), int(runs.size()));
}
