#include <gtest/gtest.h>

#include "studio/stage/cell_tracker.h"

namespace {

using namespace studio;

// A 100 x 50 rectangle at (100, 100).
const CRect kStart(100, 100, 200, 150);

CRect dragged(int hit, CPoint from, CPoint to, bool shift) {
  CellTracker tracker(kStart);
  tracker.beginDrag(hit, from, shift);
  tracker.dragTo(to, shift);
  return tracker.rect();
}

TEST(StudioCellTracker, HitCodesOfHandlesOutsideAndTheInside) {
  const CellTracker tracker(kStart);
  struct Case {
    CPoint point;
    int hit;
  } cases[] = {
      {CPoint(96, 96), kHitTopLeft},       {CPoint(203, 96), kHitTopRight},
      {CPoint(203, 153), kHitBottomRight}, {CPoint(96, 153), kHitBottomLeft},
      {CPoint(150, 96), kHitTop},          {CPoint(203, 125), kHitRight},
      {CPoint(150, 153), kHitBottom},      {CPoint(96, 125), kHitLeft},
      {CPoint(100, 100), kHitMiddle},      {CPoint(199, 149), kHitMiddle},
      {CPoint(120, 96), kHitNothing},      {CPoint(300, 300), kHitNothing},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tracker.hitTest(c.point), c.hit) << c.point.x << "," << c.point.y;
  }
  // Every handle lies wholly outside the rectangle.
  for (int hit = kHitTopLeft; hit <= kHitLeft; ++hit) {
    const CRect handle = tracker.handleRect(hit);
    EXPECT_FALSE(handle.left < kStart.right && kStart.left < handle.right &&
                 handle.top < kStart.bottom && kStart.top < handle.bottom)
        << hit;
  }
}

TEST(StudioCellTracker, DragsResizeByTheirHandleAndNeverTurnInsideOut) {
  struct Case {
    int hit;
    CPoint to;  // from the press point (150, 125)
    CRect expected;
  } cases[] = {
      {kHitMiddle, CPoint(160, 120), CRect(110, 95, 210, 145)},
      {kHitTopLeft, CPoint(140, 135), CRect(90, 110, 200, 150)},
      {kHitBottomRight, CPoint(170, 135), CRect(100, 100, 220, 160)},
      {kHitRight, CPoint(170, 200), CRect(100, 100, 220, 150)},
      {kHitTop, CPoint(0, 115), CRect(100, 90, 200, 150)},
      // Past the opposite edge: stops one pixel before it.
      {kHitLeft, CPoint(400, 125), CRect(199, 100, 200, 150)},
      {kHitBottom, CPoint(150, 0), CRect(100, 100, 200, 101)},
      {kHitTopRight, CPoint(0, 400), CRect(100, 149, 101, 150)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dragged(c.hit, CPoint(150, 125), c.to, false), c.expected) << c.hit;
  }
}

TEST(StudioCellTracker, ShiftRulesPerHitCode) {
  // Start 100 x 50: corners keep 2:1 from the new width.
  struct Case {
    int hit;
    CRect moved;  // rectangle before the rule
    CRect expected;
  } cases[] = {
      // Top-left: new width 200 + 100 - 60 = 140 -> height 70, bottom fixed.
      {kHitTopLeft, CRect(60, 120, 200, 150), CRect(60, 80, 200, 150)},
      // Top-right: new width 151 -> height 75.5 truncated to 75.
      {kHitTopRight, CRect(100, 130, 251, 150), CRect(100, 75, 251, 150)},
      // Bottom-right: width 50 -> height 25, top fixed.
      {kHitBottomRight, CRect(100, 100, 150, 190), CRect(100, 100, 150, 125)},
      // Bottom-left: width 100 + 100 - 80 = 120 -> height 60, top fixed.
      {kHitBottomLeft, CRect(80, 100, 200, 120), CRect(80, 100, 200, 160)},
      // Edges are free.
      {kHitTop, CRect(100, 70, 200, 150), CRect(100, 70, 200, 150)},
      {kHitRight, CRect(100, 100, 260, 150), CRect(100, 100, 260, 150)},
      {kHitBottom, CRect(100, 100, 200, 190), CRect(100, 100, 200, 190)},
      {kHitLeft, CRect(30, 100, 200, 150), CRect(30, 100, 200, 150)},
      // Move: the larger shift wins; a tie keeps the vertical move.
      {kHitMiddle, CRect(130, 110, 230, 160), CRect(130, 100, 230, 150)},
      {kHitMiddle, CRect(105, 140, 205, 190), CRect(100, 140, 200, 190)},
      {kHitMiddle, CRect(120, 120, 220, 170), CRect(100, 120, 200, 170)},
      // A tiny width still leaves one pixel of height.
      {kHitBottomRight, CRect(100, 100, 101, 190), CRect(100, 100, 101, 101)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shiftConstrained(c.moved, c.hit, kStart), c.expected) << c.hit;
  }
}

TEST(StudioCellTracker, ShiftIsReadLiveAndTheDragReportsAChange) {
  CellTracker tracker(kStart);
  tracker.beginDrag(kHitMiddle, CPoint(150, 125), false);
  EXPECT_TRUE(tracker.dragging());
  tracker.dragTo(CPoint(180, 135), true);  // Shift pressed during the drag
  EXPECT_EQ(tracker.rect(), CRect(130, 100, 230, 150));
  tracker.dragTo(CPoint(180, 135), false);  // and released again
  EXPECT_EQ(tracker.rect(), CRect(130, 110, 230, 160));
  EXPECT_FALSE(tracker.shiftAtPress());
  EXPECT_TRUE(tracker.endDrag());
  EXPECT_FALSE(tracker.dragging());

  CellTracker still(kStart);
  still.beginDrag(kHitTopLeft, CPoint(98, 98), true);
  still.dragTo(CPoint(98, 98), true);
  EXPECT_FALSE(still.endDrag());
}

}  // namespace
