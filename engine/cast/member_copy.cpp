// Whole member slots kept apart from the cast, so a change of one member can
// be undone by exchanging records instead of decoding pictures again.

#include <cstring>
#include <utility>

#include "engine/cast/memberdata.h"

namespace {

// Deep copy of pixels and colour table; returns null when the new bitmap cannot be created.
HBITMAP copyBitmap(const Bitmap* from) {
  const std::vector<RGBQUAD>& colors = from->colorTable();
  Bitmap* to = Bitmap::create(from->width(), from->height(), from->bitsPerPixel(),
                              colors.empty() ? nullptr : colors.data(), int(colors.size()));
  if (to) std::memcpy(to->bits(), from->bits(), from->imageSize());
  return to;
}

// Two nulls count as equal and one null as different; otherwise size, depth and colour table must
// match before the pixel bytes are compared.
bool sameBitmap(const Bitmap* a, const Bitmap* b) {
  if (!a || !b) return a == b;
  return a->width() == b->width() && a->height() == b->height() &&
         a->bitsPerPixel() == b->bitsPerPixel() &&
         a->colorTable().size() == b->colorTable().size() &&
         (a->colorTable().empty() ||
          std::memcmp(a->colorTable().data(), b->colorTable().data(),
                      a->colorTable().size() * sizeof(RGBQUAD)) == 0) &&
         std::memcmp(a->bits(), b->bits(), a->imageSize()) == 0;
}

// Equal when both are null, or when both hold the same entries byte for byte.
bool samePalette(const Palette* a, const Palette* b) {
  if (!a || !b) return a == b;
  const auto& x = a->entries();
  const auto& y = b->entries();
  return x.size() == y.size() &&
         (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(PALETTEENTRY)) == 0);
}

// Compares field by field, with font and reserved compared as raw bytes.
bool sameText(const TextRecord* a, const TextRecord* b) {
  if (!a || !b) return a == b;
  return a->length == b->length && std::memcmp(&a->font, &b->font, sizeof a->font) == 0 &&
         std::memcmp(a->reserved, b->reserved, sizeof a->reserved) == 0 &&
         a->gradient == b->gradient && a->shadow == b->shadow && a->outline == b->outline &&
         a->alignment == b->alignment && a->color1 == b->color1 && a->color2 == b->color2 &&
         a->color3 == b->color3 && a->color4 == b->color4 && a->text == b->text &&
         a->hasText == b->hasText;
}

}  // namespace

// Deep-copies the slot into copy; an invalid slot yields an empty record and true, a failed
// allocation an empty record and false.
bool memberdata::CopySlot(int slot, b_data2* copy) const {
  *copy = b_data2{};
  // copy has already been reset above, so it stays empty here.
  if (!validSlot(slot)) return true;
  const b_data2& from = m_slots[slot];
  b_data2 to;
  to.rotation = from.rotation;
  to.transparent = from.transparent;
  to.labelJump = from.labelJump;
  bool whole = true;
  if (from.source) whole = (to.source = copyBitmap(from.source)) != nullptr;
  if (whole && from.display) {
    // A display that shares the source keeps sharing it in the copy, so FreeRecord deletes it only
    // once.
    to.display = from.display == from.source ? to.source : copyBitmap(from.display);
    whole = to.display != nullptr;
  }
  if (whole && from.mask) whole = (to.mask = copyBitmap(from.mask)) != nullptr;
  // Palette and text are copied only when every picture was copied.
  if (whole && from.palette) to.palette = new Palette(from.palette->entries());
  if (whole && from.text) to.text = new TextRecord(*from.text);
  // A partial copy is released so nothing it holds is left allocated.
  if (!whole) {
    FreeRecord(to);
    return false;
  }
  *copy = to;
  return true;
}

// Swapping again with the same record restores the slot, which is how a change is undone; an
// invalid slot leaves kept untouched.
void memberdata::ExchangeSlot(int slot, b_data2& kept) {
  if (validSlot(slot)) std::swap(m_slots[slot], kept);
}

// Frees everything the record owns, skipping a display shared with the source, then resets the
// record.
void memberdata::FreeRecord(b_data2& record) {
  if (record.display && record.display != record.source) DeleteObject(record.display);
  if (record.source) DeleteObject(record.source);
  if (record.mask) DeleteObject(record.mask);
  if (record.palette) DeleteObject(record.palette);
  delete record.text;
  record = b_data2{};
}

// A display shared with the source is counted once; text counts its record plus the length of its
// string.
std::size_t memberdata::RecordBytes(const b_data2& record) {
  std::size_t bytes = sizeof record;
  if (record.source) bytes += record.source->imageSize();
  if (record.display && record.display != record.source) bytes += record.display->imageSize();
  if (record.mask) bytes += record.mask->imageSize();
  if (record.palette) bytes += record.palette->entries().size() * sizeof(PALETTEENTRY);
  if (record.text) bytes += sizeof(TextRecord) + record.text->text.size();
  return bytes;
}

bool memberdata::SameRecord(int slot, const b_data2& record) const {
  // An invalid slot reports no difference.
  if (!validSlot(slot)) return true;
  const b_data2& here = m_slots[slot];
  // The display and mask follow from the source and these settings.
  return here.rotation == record.rotation && here.transparent == record.transparent &&
         here.labelJump == record.labelJump && sameBitmap(here.source, record.source) &&
         samePalette(here.palette, record.palette) && sameText(here.text, record.text) &&
         (here.display != nullptr) == (record.display != nullptr);
}
