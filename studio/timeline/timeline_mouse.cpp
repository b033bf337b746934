/*
 * Turns timeline mouse events into document changes. press chooses a DragMode from the hit zone
 * and shift. move extends the selection or takes a drag step, and scrolls when the mouse is
 * captured. release takes the last step, resets the mode and sends kHintScoreChanged. Each drag
 * step opens an Edit with the m_gesture taken from newGesture at press. m_anchor holds the label's
 * frame or the pointer's offset into the selection.
 */
#include "studio/timeline/timeline_mouse.h"

#include <algorithm>

#include "engine/score/framedata.h"
#include "studio/shell/edit.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/timeline/timeline_cell_moves.h"
#include "studio/timeline/timeline_hints.h"

namespace studio {

// Static, so every TimelineMouse reads and writes the same value.
int TimelineMouse::s_outside = 0;

namespace {

bool onGrid(const TimelineHit& hit) {
  return hit.zone == TimelineZone::BackgroundRow || hit.zone == TimelineZone::TrackRows;
}

void selectFrame(CTavrinexDoc& doc, const TimelineHit& hit) {
  // The selection collapses to the hit frame, which also becomes the current frame.
  doc.SelectionStart = doc.SelectionEnd = doc.CurrentFrame = hit.frame;
  doc.SelectedTrack = hit.row;
}

}  // namespace

void TimelineMouse::press(CTavrinexDoc& doc, const TimelineHit& hit, bool shift) {
  if (!doc.engine()) return;
  switch (hit.zone) {
    case TimelineZone::RowTitles:
      doc.SelectedTrack = hit.row;
      // A row title selects the row with no frames (-1).
      doc.SelectionStart = doc.SelectionEnd = -1;
      doc.UpdateAllViews(kHintTimeline);
      return;
    case TimelineZone::LabelRow:
      doc.CurrentFrame = hit.frame;
      m_mode = DragMode::MovingLabel;
      // moveLabel updates this as the label follows the pointer.
      m_anchor = hit.frame;
      m_gesture = doc.newGesture();
      doc.UpdateAllViews(kHintTimelineAndStage);
      return;
    case TimelineZone::ColumnLine:
      selectFrame(doc, hit);
      m_mode = DragMode::Selecting;
      doc.UpdateAllViews(kHintTimelineAndPicture);
      return;
    case TimelineZone::BackgroundRow:
    case TimelineZone::TrackRows:
      break;
    case TimelineZone::None:
      return;
  }
  if (shift) {
    // SelectionStart stays and the end follows the pointer, even when it moves to another row.
    doc.SelectionEnd = doc.CurrentFrame = hit.frame;
    doc.SelectedTrack = hit.row;
    m_mode = DragMode::Selecting;
    doc.UpdateAllViews(kHintTimeline);
  } else if (hit.row == doc.SelectedTrack && doc.SelectionStart <= hit.frame &&
             hit.frame <= doc.SelectionEnd) {
    m_mode = DragMode::MovingCells;
    // The offset from the selection's lower end: with a selection of 10..14, a press at 12 gives
    // 2.
    m_anchor = hit.frame - std::min(doc.SelectionStart, doc.SelectionEnd);
    m_gesture = doc.newGesture();
    doc.UpdateAllViews(kHintTimelineAndPicture);
  } else {
    selectFrame(doc, hit);
    m_mode = DragMode::Selecting;
    doc.UpdateAllViews(kHintTimeline);
  }
}

bool TimelineMouse::autoScroll(CTavrinexDoc& doc, TimelineLayout& layout, CPoint point, int frame) {
  // Counts the whole columns between the header and the vertical bar.
  const int columns =
      (int(layout.client.cx) - layout.barSize - layout.headerWidth) / layout.columnWidth;
  int outside = 0;
  bool scrolled = false;
  if (point.x < layout.headerWidth) {
    // Frames between the pointer and the first column. With firstFrame 40 and frame 38 this is 2.
    // When that is more than the last value, the view jumps to 38.
    outside = layout.firstFrame - frame;
    if (outside > s_outside) {
      layout.firstFrame = frame;
      scrolled = true;
    }
  } else if (point.x > layout.client.cx) {
    // Negative past the last column. With firstFrame 0, 18 columns and frame 20 this is -3, and
    // the view then starts at 20 - 18 + 1 = 3, clamped.
    outside = layout.firstFrame + columns - frame - 1;
    if (outside < s_outside) {
      layout.firstFrame = layout.clampFirstFrame(frame - columns + 1, doc.settings()->length);
      scrolled = true;
    }
  }
  // Over the grid this becomes 0 again, so the next excursion starts fresh.
  s_outside = outside;
  if (scrolled) doc.SelectionEnd = frame;
  return scrolled;
}

void TimelineMouse::move(CTavrinexDoc& doc, TimelineLayout& layout, CPoint point, bool captured) {
  if (!doc.engine() || !doc.settings()) return;
  const TimelineHit hit = hitTest(layout, point);
  // Only a held button scrolls: hovering over the titles must not change the selection.
  if (captured && autoScroll(doc, layout, point, hit.frame)) {
    doc.UpdateAllViews(kHintTimelineAndPicture);
  }
  switch (m_mode) {
    case DragMode::Selecting:
      // Off-grid hits such as the titles or the label row leave the selection end where it was.
      if (onGrid(hit)) {
        doc.SelectionEnd = hit.frame;
        doc.UpdateAllViews(kHintTimelineAndPicture);
      }
      break;
    case DragMode::MovingCells:
      dragStep(doc, hit.frame);
      // Cell moves redraw on every move. A label move redraws only when dragStep reports that it
      // moved.
      doc.UpdateAllViews(kHintTimelineAndPicture);
      break;
    case DragMode::MovingLabel:
      dragStep(doc, hit.frame);
      break;
    case DragMode::None:
      break;
  }
}

void TimelineMouse::release(CTavrinexDoc& doc, const TimelineHit& hit) {
  if (!doc.engine()) return;
  switch (m_mode) {
    case DragMode::Selecting:
      if (onGrid(hit)) doc.SelectionEnd = hit.frame;
      break;
    case DragMode::MovingCells:
      // The drop frame becomes current before the final step.
      doc.CurrentFrame = hit.frame;
      dragStep(doc, hit.frame);
      break;
    case DragMode::MovingLabel:
      dragStep(doc, hit.frame);
      break;
    case DragMode::None:
      break;
  }
  // The mode is reset in every case, and even a plain selection gets the full score update.
  m_mode = DragMode::None;
  doc.UpdateAllViews(kHintScoreChanged);
}

void TimelineMouse::dragStep(CTavrinexDoc& doc, int frame) {
  if (m_mode == DragMode::MovingCells) {
    // Each step opens its own Edit, but all steps pass the same m_gesture.
    Edit edit(doc, "セルの移動", kHintScoreChanged, m_gesture);
    moveSelectedCells(doc, m_anchor, frame);
  } else if (m_mode == DragMode::MovingLabel) {
    Edit edit(doc, "ラベルの移動", kHintScoreChanged, m_gesture);
    if (moveLabel(*doc.engine()->score, m_anchor, frame)) {
      doc.UpdateAllViews(kHintTimelineAndPicture);
    }
  }
}

DoubleClickAction TimelineMouse::doubleClick(CTavrinexDoc& doc, const TimelineHit& hit) {
  if (!doc.engine() || !doc.settings()) return DoubleClickAction::None;
  const framedata& score = *doc.engine()->score;
  switch (hit.zone) {
    case TimelineZone::RowTitles:
      doc.SelectedTrack = hit.row;
      doc.SelectionStart = 0;
      // Selects frames 0 through length on the clicked row.
      doc.SelectionEnd = doc.settings()->length;
      break;
    case TimelineZone::LabelRow:
      // Returns without an update. The caller opens the dialog.
      return DoubleClickAction::EditFrameFunction;
    case TimelineZone::TrackRows:
      doc.SelectedTrack = hit.row;
      // Selects the animation stretch around the clicked frame on 1-based track hit.row + 1.
      doc.SelectionStart = score.GetBeginAnime(hit.row + 1, hit.frame);
      doc.SelectionEnd = score.GetEndAnime(hit.row + 1, hit.frame);
      break;
    // A double click on the background row or a column line changes nothing.
    default:
      return DoubleClickAction::None;
  }
  doc.UpdateAllViews(kHintTimelineAndPicture);
  return DoubleClickAction::None;
}

void TimelineMouse::rightPress(CTavrinexDoc& doc, const TimelineHit& hit) {
  if (hit.zone == TimelineZone::LabelRow) {
    doc.CurrentFrame = hit.frame;
    doc.UpdateAllViews(kHintTimelineAndStage);
    return;
  }
  // A cell outside the selection becomes the selection, so the menu acts on
  // what was clicked; inside it, the selection stays for the menu.
  if (!onGrid(hit)) return;
  // min and max let a reversed selection still count as containing the hit.
  const bool inSelection = hit.row == doc.SelectedTrack &&
                           std::min(doc.SelectionStart, doc.SelectionEnd) <= hit.frame &&
                           hit.frame <= std::max(doc.SelectionStart, doc.SelectionEnd);
  if (inSelection) return;
  selectFrame(doc, hit);
  doc.UpdateAllViews(kHintTimelineAndStage);
}

}  // namespace studio
