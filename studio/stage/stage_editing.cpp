/*
 * Turns stage-view gestures into score edits on the selected track: picking by click or path
 * marker, moving and resizing through the tracker's rectangle, nudging, flipping, delete and the
 * clipboard. Client coordinates become stage coordinates by adding the scroll, subtracting the
 * stage margin and dividing out the zoom percent; selectedCellClientRect goes the other way. Over
 * a stretch of frames, only stored cells change and interpolated ones follow. Score tracks are
 * numbered one above SelectedTrack.
 */
#include "studio/stage/stage_editing.h"

#include <cstdint>

#include "engine/render/playback_step.h"
#include "engine/score/framedata.h"
#include "studio/shell/edit.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/update_hints.h"
#include "studio/stage/stage_geometry.h"
#include "studio/timeline/timeline_edits.h"
#include "studio/timeline/timeline_selection.h"

namespace studio {
namespace {

constexpr int kHintCells = UpdateStage | UpdateTimelinePicture | UpdateTimelineWindow;  // 25
constexpr int kHintDeleted = UpdateStage | UpdateTimelinePicture;                       // 9

struct CellDelta {
  int dx = 0;
  int dy = 0;
  int dw = 0;
  int dh = 0;
};

// Example: 150 picture pixels at zoom 200 give 75; the 64-bit product avoids overflow.
int unzoomed(int value, int zoom) { return int(std::int64_t(value) * 100 / zoom); }

void shiftCell(framedata& score, int track, int frame, const CellDelta& delta, bool storedOnly) {
  itemdata cell = score.Get(track, frame);
  // Empty frames are skipped, so a shift never creates a cell.
  if (cell.member == 0 && cell.group == 0) return;
  if (storedOnly && cell.interpolated != 0) return;
  cell.x += delta.dx;
  cell.y += delta.dy;
  cell.width += delta.dw;
  cell.height += delta.dh;
  score.Set(track, &cell);
}

// One frame selected: that cell; several: every stored cell of the stretch
// (interpolated ones follow by themselves); a reversed selection: nothing.
void shiftSelection(CTavrinexDoc& doc, const CellDelta& delta) {
  framedata& score = *doc.engine()->score;
  const int track = doc.SelectedTrack + 1;
  // A single selected frame is shifted even when its cell is interpolated.
  if (doc.SelectionStart == doc.SelectionEnd) {
    shiftCell(score, track, doc.SelectionStart, delta, false);
    return;
  }
  for (int frame = doc.SelectionStart; frame <= doc.SelectionEnd; ++frame) {
    shiftCell(score, track, frame, delta, true);
  }
}

}  // namespace

bool selectedCellClientRect(CTavrinexDoc& doc, CPoint scroll, CRect* rect) {
  if (!doc.engine() || doc.SelectedTrack < 0) return false;
  itemdata cell = shownCell(*doc.engine()->score, doc.SelectedTrack + 1, doc.CurrentFrame);
  if (cell.member == 0) return false;
  // The flip is cleared on the copy only, so the rectangle is computed as for an unflipped cell
  // and the score stays as it is.
  cell.flip = 0;
  *rect = stageCellRect(cell, doc.ZoomPercent, doc.StageMargin);
  rect->OffsetRect(-scroll.x, -scroll.y);
  return true;
}

void applyTrackedRect(CTavrinexDoc& doc, const CRect& tracked, CPoint scroll) {
  if (!doc.engine() || doc.SelectedTrack < 0) return;
  framedata& score = *doc.engine()->score;
  const int track = doc.SelectedTrack + 1;
  CRect rect = tracked;
  rect.NormalizeRect();
  // After this offset, the rectangle is in stage pixels but still at the current zoom.
  rect.OffsetRect(scroll.x - doc.StageMargin.cx, scroll.y - doc.StageMargin.cy);

  const itemdata cell = score.Get(track, doc.CurrentFrame);
  int width = rect.Width();
  int height = rect.Height();
  if (cell.group != 0) {
    // Group cells hold thousandths of their group frame's size.
    const CPoint frameSize = score.GetGroupRect(cell.group, track, doc.CurrentFrame);
    // A group frame without a size cannot be converted, so no edit is made.
    if (frameSize.x <= 0 || frameSize.y <= 0) return;
    // Example: a width of 150 in a group frame 300 wide becomes 500 thousandths.
    width = int(std::int64_t(width) * 1000 / frameSize.x);
    height = int(std::int64_t(height) * 1000 / frameSize.y);
  }
  Edit edit(doc, width == cell.width && height == cell.height ? "セルの移動" : "セルのサイズ変更",
            kHintCells);
  int cx = rect.left + rect.Width() / 2;
  int cy = rect.top + rect.Height() / 2;
  const int zoom = doc.ZoomPercent;
  if (zoom != 100) {
    cx = unzoomed(cx, zoom);
    cy = unzoomed(cy, zoom);
    width = unzoomed(width, zoom);
    height = unzoomed(height, zoom);
  }
  // Deltas taken against the current frame's cell are applied to every selected stored cell, so
  // the whole stretch moves and resizes together.
  shiftSelection(doc, {cx - cell.x, cy - cell.y, width - cell.width, height - cell.height});
  doc.UpdateAllViews(kHintCells);
}

void nudgeSelection(CTavrinexDoc& doc, int dx, int dy, std::uint64_t gesture) {
  if (!doc.engine() || doc.SelectedTrack < 0) return;
  Edit edit(doc, "セルの移動", UpdateStage, gesture);
  shiftSelection(doc, {dx, dy, 0, 0});
  doc.UpdateAllViews(UpdateStage);
}

// Top-to-bottom toggles bit value 2 and left-to-right toggles bit value 1; for example, flip 3
// flipped top to bottom gives 1.
int flippedTopToBottom(int flip) { return flip ^ 2; }
int flippedLeftToRight(int flip) { return flip ^ 1; }

void flipCurrentCell(CTavrinexDoc& doc, bool topToBottom) {
  if (!doc.engine()) return;
  // The selection is narrowed to the current frame first, and the Edit opens even when no track is
  // selected or the cell is empty.
  doc.SelectionStart = doc.SelectionEnd = doc.CurrentFrame;
  Edit edit(doc, topToBottom ? "上下反転" : "左右反転", UpdateStage);
  if (doc.SelectedTrack >= 0) {
    framedata& score = *doc.engine()->score;
    const int track = doc.SelectedTrack + 1;
    itemdata cell = score.Get(track, doc.CurrentFrame);
    if (cell.member != 0 || cell.group != 0) {
      cell.flip = topToBottom ? flippedTopToBottom(cell.flip) : flippedLeftToRight(cell.flip);
      score.Set(track, &cell);
    }
  }
  doc.UpdateAllViews(UpdateStage);
}

int pathMarkerFrameAt(const std::vector<PathMarker>& markers, CPoint client, CPoint scroll,
                      int zoom, CSize margin) {
  // Markers are tested in picture coordinates, the same ones pathMarkerRect uses, and the first
  // marker whose square holds the point wins.
  const CPoint picture(client.x + scroll.x, client.y + scroll.y);
  for (const PathMarker& marker : markers) {
    const CRect square = pathMarkerRect(marker, zoom, margin);
    // From -10 to +10 around the marker, both edges included.
    if (picture.x >= square.left && picture.x <= square.right && picture.y >= square.top &&
        picture.y <= square.bottom) {
      return marker.frame;
    }
  }
  return -1;
}

CPoint stagePointAt(const CTavrinexDoc& doc, CPoint client, CPoint scroll) {
  const int x = client.x + scroll.x - doc.StageMargin.cx;
  const int y = client.y + scroll.y - doc.StageMargin.cy;
  // This is the inverse of pathPoint; for example, client x 120 with no scroll, margin 20 and zoom
  // 200 gives stage x 50.
  return CPoint(unzoomed(x, doc.ZoomPercent), unzoomed(y, doc.ZoomPercent));
}

bool pressOnStage(CTavrinexDoc& doc, const std::vector<PathMarker>& markers, CPoint client,
                  CPoint scroll) {
  if (!doc.engine()) return false;
  const int markerFrame =
      pathMarkerFrameAt(markers, client, scroll, doc.ZoomPercent, doc.StageMargin);
  // Markers are tested before cells, so a press on a marker moves to that marker's frame and
  // selects it.
  if (markerFrame >= 0) {
    doc.CurrentFrame = doc.SelectionStart = doc.SelectionEnd = markerFrame;
    doc.UpdateAllViews(kHintCells);
    return true;
  }
  const CPoint point = stagePointAt(doc, client, scroll);
  // While playing, a press can only jump and never changes the selection; a negative jump frame
  // means the press does nothing.
  if (doc.IsPlaying) {
    const int jump = memberJumpAt(*doc.engine(), doc.CurrentFrame, point);
    if (jump < 0) return false;
    doc.CurrentFrame = jump;
    return true;
  }
  const int track = topTrackAt(*doc.engine(), doc.CurrentFrame, point);
  // Track 0 means no cell lies under the point, so the selection stays as it was.
  if (track == 0) return false;
  doc.SelectedTrack = track - 1;
  doc.SelectionStart = doc.SelectionEnd = doc.CurrentFrame;
  doc.UpdateAllViews(kHintCells);
  return true;
}

void stageDelete(CTavrinexDoc& doc) {
  // The timeline's delete, with its selection tightened first.
  if (!doc.engine()) return;
  // The selection is tightened before the Edit opens and before anything is deleted.
  tightenSelection(doc);
  Edit edit(doc, "削除", kHintCells);
  deleteSelectedCells(doc);
  doc.UpdateAllViews(kHintCells);
  doc.UpdateAllViews(kHintDeleted);
}

void stageCopy(CTavrinexDoc& doc) {
  doc.CopyCells();
  doc.UpdateAllViews(kHintCells);
}

void stageCut(CTavrinexDoc& doc) {
  Edit edit(doc, "切り取り", kHintCells);
  // The cells are copied before stageDelete removes them, so the clipboard holds what was cut.
  doc.CopyCells();
  stageDelete(doc);
  doc.UpdateAllViews(kHintCells);
}

void stagePaste(CTavrinexDoc& doc) {
  doc.PasteCells();
  doc.UpdateAllViews(kHintCells);
}

void stageUndo(CTavrinexDoc& doc) { doc.Undo(); }

void stageRedo(CTavrinexDoc& doc) { doc.Redo(); }

}  // namespace studio
