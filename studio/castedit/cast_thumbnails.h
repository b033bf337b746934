#pragma once
// The cast window's thumbnails: each member's display picture scaled once to
// its place in a cell box, remade only when that member's picture changed.

#include <array>
#include <cstdint>

#include "platform/bitmap.h"
#include "platform/wintypes.h"
#include "studio/castedit/cast_grid.h"

class memberdata;

namespace studio {

class CastThumbnails {
public:
  explicit CastThumbnails(CSize box = CSize(114, 97)) : m_box(box) {}
  ~CastThumbnails();
  CastThumbnails(const CastThumbnails&) = delete;
  CastThumbnails& operator=(const CastThumbnails&) = delete;

  // Remakes the thumbnails of members whose picture changed since the last
  // call, drops those of emptied slots; returns how many were made.
  int refresh(const memberdata& cast);
  // Forgets every thumbnail (a new cast).
  void clear();
  // A 32-bit picture of the fitted size, or null for an empty slot.
  HBITMAP thumbnail(int slot) const { return m_slots[slot].picture; }

private:
  // What identifies a member's picture without reading all of it: the
  // handles, the size and a sparse sample of its pixels.
  struct Signature {
    const void* picture = nullptr;
    const void* palette = nullptr;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::uint64_t sample = 0;
    bool operator==(const Signature&) const = default;
  };
  struct Slot {
    Signature signature;
    HBITMAP picture = nullptr;
  };
  static Signature signatureOf(const memberdata& cast, int slot);
  HBITMAP make(const memberdata& cast, int slot) const;

  CSize m_box;
  std::array<Slot, kCastSlots> m_slots{};
};

}  // namespace studio
