#pragma once
// The rectangle tracker around the selected cell: eight handles drawn outside
// the rectangle, dragged by a handle or moved from the inside; the rectangle
// never turns inside out or shrinks below one pixel, and Shift keeps a
// corner's aspect ratio or locks a move to one axis.

#include "platform/wintypes.h"

namespace studio {

// Hit codes of the tracker.
enum TrackerHit : int {
  kHitNothing = -1,
  kHitTopLeft = 0,
  kHitTopRight = 1,
  kHitBottomRight = 2,
  kHitBottomLeft = 3,
  kHitTop = 4,
  kHitRight = 5,
  kHitBottom = 6,
  kHitLeft = 7,
  kHitMiddle = 8,
};

inline constexpr int kTrackerHandleSize = 7;

class CellTracker {
public:
  explicit CellTracker(const CRect& rect);

  const CRect& rect() const { return m_rect; }
  // The handle's square, outside the rectangle.
  CRect handleRect(int hit) const;
  // Handles first, then the inside; kHitNothing elsewhere.
  int hitTest(CPoint point) const;

  // A press at `point` with this hit code starts a drag.
  void beginDrag(int hit, CPoint point, bool shift);
  // The pointer moved to `point`; `shift` is the key's state now.
  void dragTo(CPoint point, bool shift);
  bool dragging() const { return m_hit != kHitNothing; }
  int hit() const { return m_hit; }
  bool shiftAtPress() const { return m_shiftAtPress; }
  const CRect& startRect() const { return m_start; }
  // Ends the drag; true when the rectangle differs from where it started.
  bool endDrag();

private:
  CRect m_rect;
  CRect m_start;
  CPoint m_pressPoint;
  int m_hit = kHitNothing;
  bool m_shiftAtPress = false;
};

// Shift's rule for a hit code: corners keep the starting aspect ratio with the
// opposite horizontal edge fixed, a move keeps to the axis of the larger shift,
// edges are free.
CRect shiftConstrained(const CRect& rect, int hit, const CRect& start);

}  // namespace studio
