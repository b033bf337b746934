#pragma once
// One track: its stored cells in ascending frame order, at most one per
// frame, chained through prev and next. A sorted index beside the chain
// keeps lookups logarithmic; the chain stays what the records' links show.

#include <cstdint>
#include <memory>

#include "engine/score/itemdata.h"
#include "engine/score/sorted_chain.h"
#include "platform/wintypes.h"

class item {
public:
  item() = default;
  ~item();
  // Two tracks must never share cells, so tracks are not copied.
  item(const item&) = delete;
  item& operator=(const item&) = delete;

  static std::unique_ptr<itemdata> NewItem();

  // Stores a copy of *cell at cell->frame (replacing a stored cell there) and
  // writes the links and interpolated = 0 back into *cell. Null is ignored.
  int SetItem(itemdata* cell);
  // The cell seen at the frame: stored, interpolated or empty.
  itemdata GetItem(int frame) const;
  // The stored cell at the frame, else the earlier neighbour, else empty.
  itemdata PrevItem(int frame) const;
  // The stored cell at the frame, else the later neighbour, else the last.
  itemdata NextItem(int frame) const;
  int EraseItem(int frame);
  // Moves the stored cell at cell->frame towards the frame, kept between its
  // neighbours; returns where it stands (the frame itself if none is there).
  int MoveItem(const itemdata* cell, int frame);
  void AllErase();
  int GetUsedFrame() const;

  // Interpolation between consecutive stored cells a and b at a frame between.
  static itemdata GetHokan1(const itemdata* a, const itemdata* b, int frame);
  static itemdata GetHokan2(const itemdata* a, const itemdata* b, int frame);
  // Lagrange polynomial through n knots with parameters params, at t.
  static POINT GetHValue(const POINT* knots, const float* params, int n, float t);

  // What the run queries read of the cell seen at a frame, found without
  // computing the interpolated geometry, and the frames first..last around it
  // that all show the same (one stored cell, or a whole gap between two).
  struct Seen {
    std::int32_t member = 0;
    std::int32_t group = 0;
    std::int32_t flags = 0;
    std::int32_t interpolated = 0;
  };
  struct Stretch {
    Seen seen;
    std::int32_t first = 0;
    std::int32_t last = 0;
  };
  Stretch stretchAt(int frame) const;

  // The first stored cell (null when empty); follow next for the rest.
  const itemdata* firstCell() const { return m_cells.first(); }
  // The first stored cell at or after the frame, or null.
  const itemdata* firstCellFrom(int frame) const {
    const std::size_t i = m_cells.lowerBound(frame);
    return i < m_cells.size() ? m_cells.at(i) : nullptr;
  }
  int cellCount() const { return static_cast<int>(m_cells.size()); }

private:
  // Where a frame falls: on a stored cell, or after the stored cell before
  // and before the stored cell after (either null at the ends of the track).
  struct Place {
    itemdata* stored = nullptr;
    itemdata* before = nullptr;
    itemdata* after = nullptr;
  };
  // The cell before a gap when it links on into the gap, else null.
  static itemdata* linkingInto(const Place& place);
  Place locate(int frame) const;

  SortedChain<itemdata> m_cells;
};
