#pragma once
// Geometry of the timeline window: where rows, columns, buttons and scroll
// bars lie, the page sizes and scroll limits, and what a client point hits.

#include "platform/wintypes.h"

namespace studio {

inline constexpr int kTimelineTracks = 50;
inline constexpr int kMinColumnWidth = 6;
inline constexpr int kMaxColumnWidth = 20;
inline constexpr int kMinTimelineHeight = 75;  // three rows

// What a point of the window lies on.
enum class TimelineZone {
  None = 0,
  RowTitles = 1,
  LabelRow = 2,
  BackgroundRow = 3,
  TrackRows = 4,
  ColumnLine = 5,
};

struct TimelineHit {
  TimelineZone zone = TimelineZone::None;
  int frame = 0;
  int row = 0;  // 0-based track index; -1 the background row
};

struct TimelineLayout {
  int headerWidth = 125;
  int rowHeight = 25;
  int columnWidth = 20;
  int firstFrame = 0;
  int firstTrack = 0;
  CSize client{0, 0};  // the whole client area, scroll bars included
  int barSize = 16;    // width of the vertical and height of the horizontal bar

  // The off-screen picture: the client less the scroll bars.
  CSize pictureSize() const;
  // Columns that touch the picture, the last maybe partial.
  int visibleColumns() const;
  int horizontalPage() const;  // whole columns right of the titles
  int verticalPage() const;    // whole track rows
  // Left edge of a frame's column (may lie outside the picture).
  int columnLeft(int frame) const { return headerWidth + (frame - firstFrame) * columnWidth; }
  // Top of a timeline row (-1 the background row), or -1 when scrolled away above.
  int rowTop(int row) const;
  int lastVisibleFrame() const { return firstFrame + visibleColumns() - 1; }

  // Scroll limits: the range maximum widened to the page as the bars show it.
  int maxFirstFrame(int length) const;
  int maxFirstTrack() const;
  int clampFirstFrame(int frame, int length) const;
  int clampFirstTrack(int track) const;
};

TimelineHit hitTest(const TimelineLayout& layout, CPoint point);

// The cell-width buttons and Ctrl+wheel: one pixel per step within 6 to 20.
int steppedColumnWidth(int width, int step);

}  // namespace studio
