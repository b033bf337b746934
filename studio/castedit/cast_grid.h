#pragma once
// The cast window's grid of 100 slots: how many columns and rows fit, which
// slot lies under a point, where each visible cell is, how scrolling moves by
// rows and pages, and how the arrow keys move the selection.

#include <vector>

#include "platform/wintypes.h"

namespace studio {

inline constexpr int kCastSlots = 100;

struct CastCell {
  int slot = 0;
  CRect rect;  // client coordinates
};

enum class CastArrow { Left, Up, Right, Down };
enum class CastScroll { LineUp, LineDown, PageUp, PageDown, Thumb };

class CastGrid {
public:
  explicit CastGrid(CSize cellSize = CSize(120, 125)) : m_cell(cellSize) {}

  // A new client size below a toolbar of the given height.
  void layout(int clientWidth, int clientHeight, int toolbarHeight);
  int columns() const { return m_columns; }
  int rows() const { return m_rows; }
  int page() const { return m_rows * m_columns; }
  int toolbarHeight() const { return m_toolbarHeight; }

  int firstSlot() const { return m_first; }
  // The highest first slot: the row of slot 100 - 1 ends at the last full row.
  int lastFirstSlot() const;
  void setFirstSlot(int slot);
  // Scrolls as little as needed for the slot's row to be one of the full rows.
  void showSlot(int slot);
  // A scroll bar action; `thumb` is the thumb position for CastScroll::Thumb.
  void scroll(CastScroll action, int thumb = 0);

  // -1 right of the last full column, above the grid or past slot 99.
  int slotAt(CPoint client) const;
  // The cell of a slot at its place for the current scroll position (maybe
  // outside the client area); empty when the slot lies above the first one.
  CRect cellRect(int slot) const;
  // Every cell to paint: the full rows, one partly visible row more, never past slot 99.
  std::vector<CastCell> visibleCells() const;

  // Moves `selected` by the key, kept within 0..99, scrolling one row when it
  // leaves the full rows.
  int arrowKey(CastArrow key, int selected);

private:
  int columnStep() const { return m_columns > 0 ? m_columns : 1; }

  CSize m_cell;
  int m_columns = 0;
  int m_rows = 0;
  int m_toolbarHeight = 0;
  int m_first = 0;
};

// The thumbnail's place in its box: a wide picture fills the box's width and
// is centred vertically, any other fills its height and is centred
// horizontally; the scaled side never passes the box.
CRect fittedThumbnail(CSize picture, const CRect& box);
// The thumbnail box of a cell: 3 pixels in, above the number plate.
CRect thumbnailBox(const CRect& cell);
// The raised number plate at the cell's bottom.
CRect numberPlate(const CRect& cell);

}  // namespace studio
