#pragma once
// One track: its stored cells in ascending frame order, at most one per
// frame, chained through prev and next. A sorted index beside the chain
// keeps lookups logarithmic; the chain stays what the records' links show.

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

  // The first stored cell (null when empty); follow next for the rest.
  const itemdata* firstCell() const { return m_cells.first(); }
  int cellCount() const { return static_cast<int>(m_cells.size()); }

private:
  SortedChain<itemdata> m_cells;
};
