/*
 * Lays the 100 cast slots out as rows of whole cells below a toolbar and keeps the scroll position
 * m_first within 0..lastFirstSlot(). Every scroll path goes through setFirstSlot, which clamps,
 * and layout() clamps again after a resize. Until layout() runs there are no columns, so slotAt
 * finds nothing and visibleCells is empty.
 */
#include "studio/castedit/cast_grid.h"

#include <algorithm>
#include <cstdint>

namespace studio {

void CastGrid::layout(int clientWidth, int clientHeight, int toolbarHeight) {
  m_toolbarHeight = toolbarHeight;
  m_columns = std::max(0, clientWidth / m_cell.cx);
  m_rows = std::max(0, (clientHeight - toolbarHeight) / m_cell.cy);
  setFirstSlot(m_first);
}

int CastGrid::lastFirstSlot() const {
  const int step = columnStep();
  // Example: with 5 columns and 3 rows, the last row starts at 99/5*5 = 95, so the highest first
  // slot is 95 - 2*5 = 85.
  const int lastRowStart = (kCastSlots - 1) / step * step;
  return std::max(0, lastRowStart - std::max(0, m_rows - 1) * step);
}

void CastGrid::setFirstSlot(int slot) { m_first = std::clamp(slot, 0, lastFirstSlot()); }

void CastGrid::showSlot(int slot) {
  const int step = columnStep();
  const int row = std::clamp(slot, 0, kCastSlots - 1) / step;
  const int top = m_first / step;
  // Example: with 4 columns, 2 rows and first slot 0, slot 13 lies in row 3, below rows 0..1, so
  // the first slot becomes (3 - 2 + 1) * 4 = 8.
  const int rows = std::max(1, m_rows);
  if (row < top) {
    setFirstSlot(row * step);
  } else if (row >= top + rows) {
    setFirstSlot((row - rows + 1) * step);
  }
}

void CastGrid::scroll(CastScroll action, int thumb) {
  const int step = columnStep();
  switch (action) {
    case CastScroll::LineUp:
      setFirstSlot(m_first - step);
      break;
    case CastScroll::LineDown:
      setFirstSlot(m_first + step);
      break;
    case CastScroll::PageUp:
      // A page is at least one row, so paging moves even when no full row fits.
      setFirstSlot(m_first - std::max(page(), step));
      break;
    case CastScroll::PageDown:
      setFirstSlot(m_first + std::max(page(), step));
      break;
    case CastScroll::Thumb:
      setFirstSlot(thumb / step * step);
      break;
  }
}

int CastGrid::slotAt(CPoint client) const {
  if (client.x < 0 || client.y < m_toolbarHeight) return -1;
  const int column = client.x / m_cell.cx;
  // The row is not limited to m_rows, so a point in the partly shown row still finds its slot.
  const int row = (client.y - m_toolbarHeight) / m_cell.cy;
  if (column >= m_columns) return -1;
  const int slot = m_first + row * m_columns + column;
  return slot < kCastSlots ? slot : -1;
}

CRect CastGrid::cellRect(int slot) const {
  if (slot < m_first || m_columns <= 0) return CRect();
  const int left = (slot - m_first) % m_columns * m_cell.cx;
  const int top = m_toolbarHeight + (slot - m_first) / m_columns * m_cell.cy;
  return CRect(left, top, left + m_cell.cx, top + m_cell.cy);
}

std::vector<CastCell> CastGrid::visibleCells() const {
  std::vector<CastCell> cells;
  // row runs to m_rows inclusive so that the partly visible row is included.
  for (int row = 0; row <= m_rows; ++row) {
    for (int column = 0; column < m_columns; ++column) {
      const int slot = m_first + row * m_columns + column;
      if (slot >= kCastSlots) return cells;
      cells.push_back({slot, cellRect(slot)});
    }
  }
  return cells;
}

int CastGrid::arrowKey(CastArrow key, int selected) {
  const int step = columnStep();
  int next = selected;
  switch (key) {
    case CastArrow::Left:
      next -= 1;
      break;
    case CastArrow::Right:
      next += 1;
      break;
    case CastArrow::Up:
      next -= step;
      break;
    case CastArrow::Down:
      next += step;
      break;
  }
  next = std::clamp(next, 0, kCastSlots - 1);
  // Scrolls one row in either direction when next leaves the full rows.
  if (next < m_first) {
    setFirstSlot(m_first - step);
  } else if (next >= m_first + std::max(page(), step)) {
    setFirstSlot(m_first + step);
  }
  return next;
}

CRect fittedThumbnail(CSize picture, const CRect& box) {
  const int boxW = box.Width();
  const int boxH = box.Height();
  if (picture.cx <= 0 || picture.cy <= 0) return CRect(box.left, box.top, box.left, box.top);
  if (picture.cx > picture.cy) {
    // 64-bit products keep large sizes from overflowing; a 200×100 picture in a 114×97 box gets
    // height 100*114/200 = 57 and a top offset of (97 - 57) / 2 = 20.
    const int h = int(std::min<std::int64_t>(std::int64_t(picture.cy) * boxW / picture.cx, boxH));
    const int top = box.top + (boxH - h) / 2;
    return CRect(box.left, top, box.left + boxW, top + h);
  }
  const int w = int(std::min<std::int64_t>(std::int64_t(picture.cx) * boxH / picture.cy, boxW));
  const int left = box.left + (boxW - w) / 2;
  return CRect(left, box.top, left + w, box.top + boxH);
}

CRect thumbnailBox(const CRect& cell) {
  return CRect(cell.left + 3, cell.top + 3, cell.right - 3, cell.bottom - 25);
}

CRect numberPlate(const CRect& cell) {
  return CRect(cell.left + 2, cell.bottom - 23, cell.right - 2, cell.bottom - 2);
}

}  // namespace studio
