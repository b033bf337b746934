/*
 * Keeps the selected cell's rectangle during a drag. hitTest maps a point to a handle or to the
 * inside, and beginDrag records that hit, the press point and the starting rectangle. Each dragTo
 * rebuilds the rectangle from that start and the total pointer offset, and endDrag clears the hit.
 * A corner counts as both a horizontal and a vertical edge through the moves helpers.
 */
#include "studio/stage/cell_tracker.h"

#include <algorithm>
#include <cstdlib>

namespace studio {
namespace {

bool movesLeft(int hit) { return hit == kHitTopLeft || hit == kHitBottomLeft || hit == kHitLeft; }
bool movesRight(int hit) {
  return hit == kHitTopRight || hit == kHitBottomRight || hit == kHitRight;
}
bool movesTop(int hit) { return hit == kHitTopLeft || hit == kHitTopRight || hit == kHitTop; }
bool movesBottom(int hit) {
  return hit == kHitBottomLeft || hit == kHitBottomRight || hit == kHitBottom;
}

// The height that keeps the starting aspect ratio at this width, at least one pixel.
int heightForWidth(int width, const CRect& start) {
  // The width-to-height ratio comes from the starting rectangle, not from the current one.
  const int height = int(double(width) / double(start.Width()) * double(start.Height()));
  return height < 1 ? 1 : height;
}

}  // namespace

CellTracker::CellTracker(const CRect& rect) : m_rect(rect) { m_rect.NormalizeRect(); }

CRect CellTracker::handleRect(int hit) const {
  const int s = kTrackerHandleSize;
  // Edge handles are centred on their edge; for rect (10,10,30,20) and size 7, the top handle is
  // (16,3,23,10).
  const int midX = m_rect.left + (m_rect.Width() - s) / 2;
  const int midY = m_rect.top + (m_rect.Height() - s) / 2;
  int x = midX;
  int y = midY;
  if (movesLeft(hit)) x = m_rect.left - s;
  if (movesRight(hit)) x = m_rect.right;
  if (movesTop(hit)) y = m_rect.top - s;
  if (movesBottom(hit)) y = m_rect.bottom;
  return CRect(x, y, x + s, y + s);
}

int CellTracker::hitTest(CPoint point) const {
  // Handles are tried before the inside, so a point that lies in both counts as a handle.
  for (int hit = kHitTopLeft; hit <= kHitLeft; ++hit) {
    if (handleRect(hit).PtInRect(point)) return hit;
  }
  return m_rect.PtInRect(point) ? kHitMiddle : kHitNothing;
}

void CellTracker::beginDrag(int hit, CPoint point, bool shift) {
  m_hit = hit;
  m_pressPoint = point;
  m_shiftAtPress = shift;
  m_start = m_rect;
}

void CellTracker::dragTo(CPoint point, bool shift) {
  if (!dragging()) return;
  const int dx = point.x - m_pressPoint.x;
  const int dy = point.y - m_pressPoint.y;
  // Rebuilt from m_start on every move, so small moves never pile up on one another.
  CRect next = m_start;
  if (m_hit == kHitMiddle) {
    next.OffsetRect(dx, dy);
  } else {
    // The dragged edge stops one pixel before the opposite one.
    if (movesLeft(m_hit)) next.left = std::min(m_start.left + dx, m_start.right - 1);
    if (movesRight(m_hit)) next.right = std::max(m_start.right + dx, m_start.left + 1);
    if (movesTop(m_hit)) next.top = std::min(m_start.top + dy, m_start.bottom - 1);
    if (movesBottom(m_hit)) next.bottom = std::max(m_start.bottom + dy, m_start.top + 1);
  }
  // Shift is read on every move, so pressing or releasing it mid-drag switches the constraint.
  m_rect = shift ? shiftConstrained(next, m_hit, m_start) : next;
}

bool CellTracker::endDrag() {
  const bool changed = m_rect != m_start;
  m_hit = kHitNothing;
  return changed;
}

CRect shiftConstrained(const CRect& rect, int hit, const CRect& start) {
  CRect out = rect;
  const int w0 = start.Width();
  const int h0 = start.Height();
  switch (hit) {
    case kHitTopLeft:
      // Top corners keep the bottom edge and move the top. Width is measured from the fixed
      // starting edge: for start (0,0,100,50), a right edge dragged to 200 gives width 200 and
      // height 100.
      out.top = out.bottom - heightForWidth(w0 + start.left - out.left, start);
      break;
    case kHitTopRight:
      out.top = out.bottom - heightForWidth(out.right - start.left, start);
      break;
    case kHitBottomRight:
      out.bottom = out.top + heightForWidth(out.right - start.left, start);
      break;
    case kHitBottomLeft:
      out.bottom = out.top + heightForWidth(w0 + start.left - out.left, start);
      break;
    case kHitMiddle: {
      const int dv = out.top + (out.bottom - out.top) / 2 - start.top - h0 / 2;
      const int dh = out.left + (out.right - out.left) / 2 - start.left - w0 / 2;
      // Whichever axis the centre moved along less is set back to its start; on a tie, left and
      // right are kept, so only the vertical move stays.
      if (std::abs(dv) < std::abs(dh)) {
        out.top = start.top;
        out.bottom = start.top + h0;
      } else {
        out.left = start.left;
        out.right = start.left + w0;
      }
      break;
    }
    default:
      break;
  }
  return out;
}

}  // namespace studio
