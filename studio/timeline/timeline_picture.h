#pragma once
// The timeline's off-screen pictures: the grid with everything that changes
// only with the score, the selection or the scroll position, and a copy of it
// with the playhead and the selected row's mark, which alone change while the
// current frame moves.

#include <memory>
#include <vector>

#include "platform/bitmap.h"
#include "platform/wintypes.h"
#include "studio/timeline/timeline_layout.h"
#include "studio/timeline/timeline_text.h"

class CTavrinexDoc;
class framedata;

namespace studio {

class TimelinePicture {
public:
  TimelinePicture();
  ~TimelinePicture();
  TimelinePicture(const TimelinePicture&) = delete;
  TimelinePicture& operator=(const TimelinePicture&) = delete;

  // Redraws the grid for the layout (remaking the pictures when its size
  // changed) and puts the overlays on the copy.
  void rebuild(const CTavrinexDoc& doc, const TimelineLayout& layout);
  // Moves the overlays to the document's current frame and selected row;
  // returns the rectangles of the copy that changed.
  std::vector<CRect> updateOverlays(const CTavrinexDoc& doc, const TimelineLayout& layout);

  const Bitmap* grid() const { return m_grid.get(); }
  // What the window shows: the grid with the overlays.
  const Bitmap* shown() const { return m_shown.get(); }

private:
  void drawGrid(const TimelineLayout& layout);
  void drawRowTitles(const TimelineLayout& layout);
  void drawBackgroundBar(const framedata& score, const TimelineLayout& layout);
  void drawTrackBars(const framedata& score, const TimelineLayout& layout);
  void drawLabels(const framedata& score, const TimelineLayout& layout);
  void drawCellNumbers(const framedata& score, const TimelineLayout& layout);
  void drawSelection(const CTavrinexDoc& doc, const TimelineLayout& layout);
  void drawRuler(const TimelineLayout& layout);

  std::unique_ptr<Bitmap> m_grid;
  std::unique_ptr<Bitmap> m_shown;
  TimelineText m_text;
  CRect m_playhead;  // where the overlays lie on the copy now
  CRect m_rowMark;
};

// Where the overlays go: the playhead (empty when the current frame is not
// visible) and the selected row's title cell (empty when scrolled away above).
CRect playheadRect(const CTavrinexDoc& doc, const TimelineLayout& layout);
CRect rowMarkRect(const CTavrinexDoc& doc, const TimelineLayout& layout);

}  // namespace studio
