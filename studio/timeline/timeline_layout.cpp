/*
 * Computes timeline geometry from the TimelineLayout fields. Row 0 holds the labels, row 1 the
 * background, and the track rows start at row 2, scrolled by firstTrack. Frame columns start at
 * headerWidth and are scrolled by firstFrame. Heights below kMinTimelineHeight count as that
 * minimum. hitTest maps a client point to a zone, frame and row using the same measures.
 */
#include "studio/timeline/timeline_layout.h"

#include <algorithm>

namespace studio {

CSize TimelineLayout::pictureSize() const {
  const int height = std::max<int>(client.cy, kMinTimelineHeight);
  // Each side is at least 1 pixel, so a window smaller than its scroll bars still gives a bitmap
  // size.
  return CSize(std::max(1, int(client.cx) - barSize), std::max(1, height - barSize));
}

int TimelineLayout::visibleColumns() const {
  // The +1 counts the partial column. With a 500-pixel picture, a 125 header and 20-pixel columns:
  // 375 / 20 = 18, plus 1, gives 19.
  return std::max(0, (int(pictureSize().cx) - headerWidth) / columnWidth + 1);
}

int TimelineLayout::horizontalPage() const {
  return std::max(0, (int(client.cx) - headerWidth) / columnWidth);
}

int TimelineLayout::verticalPage() const {
  const int height = std::max<int>(client.cy, kMinTimelineHeight);
  // The label row and the background row sit above the tracks, hence the two rows taken off.
  return std::max(0, (height - 2 * rowHeight) / rowHeight);
}

int TimelineLayout::rowTop(int row) const {
  // The background row always sits one row down. Tracks scrolled above the view return -1.
  if (row < 0) return rowHeight;
  if (row < firstTrack) return -1;
  return (row - firstTrack + 2) * rowHeight;
}

int TimelineLayout::maxFirstFrame(int length) const {
  // For a length of 300 with a page of 20 columns, the first frame goes no further than 280.
  return std::max(0, length - horizontalPage());
}

int TimelineLayout::maxFirstTrack() const { return std::max(0, kTimelineTracks - verticalPage()); }

int TimelineLayout::clampFirstFrame(int frame, int length) const {
  return std::clamp(frame, 0, maxFirstFrame(length));
}

int TimelineLayout::clampFirstTrack(int track) const {
  return std::clamp(track, 0, maxFirstTrack());
}

TimelineHit hitTest(const TimelineLayout& layout, CPoint point) {
  const int H = layout.headerWidth;
  const int R = layout.rowHeight;
  const int K = layout.columnWidth;
  const int x = point.x;
  const int y = point.y;
  TimelineHit hit;
  // Left of the header, x - H is negative. Truncation plus the clamp keep the frame at 0 or above.
  hit.frame = std::max(0, layout.firstFrame + (x - H) / K);  // '/' truncates toward zero
  // A y in row 0 gives -2 and a y in row 1 gives -1. In the track rows, firstTrack is added: with
  // R = 25, y = 60 and firstTrack 3, the row is 0 + 3 = 3.
  hit.row = y / R - 2;
  if (y >= 2 * R) hit.row += layout.firstTrack;

  const bool inTracks = y >= 2 * R;
  // The two pixels at a column line: one left of it and the line itself.
  const bool onLine = x >= H - 1 && (x - H + 1) % K <= 1;
  if (inTracks && onLine) {
    hit.zone = TimelineZone::ColumnLine;
  } else if (x < H && y >= R) {
    hit.zone = TimelineZone::RowTitles;
  } else if (y >= 0 && y < R && x < int(layout.client.cx) - layout.barSize) {
    hit.zone = TimelineZone::LabelRow;
  } else if (y >= R && y < 2 * R) {
    hit.zone = TimelineZone::BackgroundRow;
  } else if (inTracks) {
    hit.zone = TimelineZone::TrackRows;
  }
  return hit;
}

int steppedColumnWidth(int width, int step) {
  return std::clamp(width + step, kMinColumnWidth, kMaxColumnWidth);
}

}  // namespace studio
