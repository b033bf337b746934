/*
 * Implements the timeline's score edits on the selected track and frame range. The score numbers
 * its tracks from 1, while SelectedTrack is 0-based with -1 for the background row. Because of
 * that, some helpers take the 1-based track and others take the 0-based row. Cell-wise edits read
 * each frame with Get, change the copy and write it back with Set. Frame insertion and deletion
 * shift cells with Move. Track insertion and deletion copy a whole track as a clipboard blob,
 * erase it and paste it onto the neighbouring track.
 */
#include "studio/timeline/timeline_edits.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/score/framedata.h"
#include "platform/file.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/timeline/effect_list.h"
#include "studio/timeline/timeline_layout.h"
#include "studio/timeline/timeline_selection.h"

namespace studio {

namespace {

// Group end cells are stored at 1000. Ungrouping scales a cell's size by the group rect over this
// value, so a width of 1000 with a rect x of 250 becomes 250.
constexpr int kGroupScale = 1000;  // group cells size in thousandths of the entry

framedata& scoreOf(CTavrinexDoc& doc) { return *doc.engine()->score; }
// Converts the 0-based row to the score's 1-based track. The background row (-1) gives 0.
int trackOf(const CTavrinexDoc& doc) { return doc.SelectedTrack + 1; }
bool hasSelection(const CTavrinexDoc& doc) {
  // A selection exists only when it starts at frame 0 or later and is not reversed.
  return doc.SelectionStart >= 0 && doc.SelectionStart <= doc.SelectionEnd;
}

// Rewrites every stored cell from the selection's start up to (not including) its end.
template <class Change>
void changeStoredCells(CTavrinexDoc& doc, Change change) {
  framedata& score = scoreOf(doc);
  const int track = trackOf(doc);
  // SelectionEnd is excluded here, so the last selected frame keeps its flags.
  for (int frame = doc.SelectionStart; frame < doc.SelectionEnd; ++frame) {
    itemdata cell = score.Get(track, frame);
    if (!isStoredCell(cell)) continue;
    change(cell);
    score.Set(track, &cell);
  }
}

// `row` is 0-based, and a negative row erases background cells instead. The range from..to is
// inclusive.
void eraseRowFrames(framedata& score, int row, int from, int to) {
  for (int frame = from; frame <= to; ++frame) {
    if (row < 0) {
      score.BGErase(frame);
    } else {
      score.Erase(row + 1, frame);
    }
  }
}

// A whole track's cells as a frame clipboard blob, or empty when it has none.
std::vector<BYTE> copyTrack(framedata& score, int track, int& lastFrame) {
  // GetUsedFrame is unsigned, hence 1u. Even an empty track is copied over frames 0..1.
  lastFrame = std::max(1u, score.GetUsedFrame(track));
  CMemFile buffer;
  score.CopyFrame(&buffer, track, 0, lastFrame);
  std::vector<BYTE> bytes = buffer.Detach();
  std::uint32_t length = 0;
  // The 32-bit value at byte offset 4 decides emptiness. A blob shorter than 8 bytes, or one with
  // 0 there, counts as a track with no cells.
  if (bytes.size() >= 8) std::memcpy(&length, bytes.data() + 4, 4);
  if (length == 0) bytes.clear();
  return bytes;
}

// Moves a whole track's cells to `to` (or drops them when `to` is no track).
void moveTrack(framedata& score, int from, int to) {
  int lastFrame = 0;
  const std::vector<BYTE> cells = copyTrack(score, from, lastFrame);
  // An empty source leaves the destination as it was. Its cells are not erased.
  if (cells.empty()) return;
  eraseRowFrames(score, from - 1, 0, lastFrame);
  // A destination of 0 or beyond kTimelineTracks drops the cells. deleteTrack uses this for the
  // deleted track, and insertTrack uses it for track 50, which would move to 51.
  if (to >= 1 && to <= kTimelineTracks) score.PasteFrame(cells.size(), cells.data(), to, 0);
}

}  // namespace

void deleteSelectedCells(CTavrinexDoc& doc) {
  if (!hasSelection(doc)) return;
  // Unlike changeStoredCells, the end frame is included. A background selection (-1) erases
  // background cells.
  eraseRowFrames(scoreOf(doc), doc.SelectedTrack, doc.SelectionStart, doc.SelectionEnd);
}

void setSelectionLink(CTavrinexDoc& doc, int kind) {
  changeStoredCells(doc, [kind](itemdata& cell) { cell.flags = kind; });
}

void unlinkSelection(CTavrinexDoc& doc) {
  // Nothing changes unless IsHokan reports the selection's first frame.
  if (!scoreOf(doc).IsHokan(trackOf(doc), doc.SelectionStart)) return;
  setSelectionLink(doc, 0);
}

bool groupSelection(CTavrinexDoc& doc, int kind) {
  framedata& score = scoreOf(doc);
  const int track = trackOf(doc);
  const int start = doc.SelectionStart;
  const int end = doc.SelectionEnd;
  // If GetAnimePathNum counts fewer than two cells between start and end, nothing is grouped.
  const int count = score.GetAnimePathNum(track, start, end);
  if (count < 2) return false;
  // When the start is already a group cell, only the link kind below is reapplied.
  if (!score.IsGroup(track, start)) {
    const int group = score.SetGroup(track, start, count);
    // A negative result from SetGroup means no group was created, and the score is left unchanged.
    if (group < 0) return false;
    for (int frame = start + 1; frame < end; ++frame) {
      const itemdata cell = score.Get(track, frame);
      // Member cells in between that are not interpolated are erased. Interpolated ones and empty
      // frames are left alone.
      if (cell.member != 0 && cell.interpolated == 0) score.Erase(track, frame);
    }
    // Both ends become member-less group cells at full scale. `frame` is set explicitly, so Set
    // stores the cell at that frame even when Get returned an empty cell.
    for (int frame : {start, end}) {
      itemdata cell = score.Get(track, frame);
      cell.member = 0;
      cell.group = group;
      cell.width = kGroupScale;
      cell.height = kGroupScale;
      cell.interpolated = 0;
      cell.frame = frame;
      score.Set(track, &cell);
    }
  }
  // changeStoredCells skips the end frame, so the link is set on the start cell.
  setSelectionLink(doc, kind);
  return true;
}

bool ungroupSelection(CTavrinexDoc& doc) {
  framedata& score = scoreOf(doc);
  const int track = trackOf(doc);
  const int start = doc.SelectionStart;
  const itemdata first = score.Get(track, start);
  if (first.group == 0) return false;
  const int group = first.group;
  const int last = score.GetGroupLength(group);
  const int entries = score.GetGroupPoint(group);
  std::vector<itemdata> kept;
  // Walks frames start..start+last while k steps through the group's entries. A frame is kept only
  // when it equals start plus entry k's frame offset. For example, offsets 0, 3 and 7 keep start,
  // start+3 and start+7.
  for (int j = start, k = 0; j <= start + last && k < entries; ++j) {
    if (j != start + score.GetGroupNumFrame(group, k)) continue;
    ++k;
    itemdata cell = score.Get(track, j);
    const CPoint size = score.GetGroupRect(group, track, j);
    cell.member = score.GetGroup(group, track, j);
    cell.group = 0;
    // The product is formed in 64 bits before dividing by 1000. A width of 1000 with a rect x of
    // 640 gives 640.
    cell.width = std::int32_t(std::int64_t(cell.width) * size.x / kGroupScale);
    cell.height = std::int32_t(std::int64_t(cell.height) * size.y / kGroupScale);
    cell.flags = 0;
    cell.interpolated = 0;
    cell.frame = j;
    kept.push_back(cell);
  }
  // Erases at least the start frame, then writes the rebuilt cells back, so the erase cannot
  // remove them.
  eraseRowFrames(score, doc.SelectedTrack, start, std::max(start, doc.SelectionEnd));
  for (itemdata& cell : kept) score.Set(track, &cell);
  return true;
}

int effectPreselection(CTavrinexDoc& doc) {
  const int entry = effectEntryFromFlags(scoreOf(doc).Get(trackOf(doc), doc.SelectionStart).flags);
  // Flags from a file may name a transition the list does not offer.
  return entry < kEffectEntryCount ? entry : 0;
}

void applyEffect(CTavrinexDoc& doc, int entry) {
  changeStoredCells(
      doc, [entry](itemdata& cell) { cell.flags = flagsWithEffectEntry(cell.flags, entry); });
}

void insertFrames(CTavrinexDoc& doc) {
  if (!hasSelection(doc)) return;
  framedata& score = scoreOf(doc);
  const int track = trackOf(doc);
  const int lo = doc.SelectionStart;
  // The selection is inclusive: 5..7 gives count 3.
  const int count = doc.SelectionEnd - lo + 1;
  const int lastFrame = doc.settings()->length - 1;
  // The highest frame to shift, capped at the score's last frame (length - 1).
  const int top = std::min(int(score.GetUsedFrame(track)), lastFrame);
  // Walking downwards means each cell moves to a frame that was already handled. Shifts past the
  // end land on lastFrame: with length 100, a cell at 97 and count 3 goes to 99.
  for (int frame = top; frame >= lo; --frame) {
    const itemdata cell = score.Get(track, frame);
    if (isStoredCell(cell)) score.Move(track, &cell, std::min(cell.frame + count, lastFrame));
  }
}

void deleteFrames(CTavrinexDoc& doc) {
  if (!hasSelection(doc)) return;
  framedata& score = scoreOf(doc);
  const int track = trackOf(doc);
  const int lo = doc.SelectionStart;
  const int hi = doc.SelectionEnd;
  const int count = hi - lo + 1;
  // The selected frames are erased first. The later cells then slide left by count, clamped at 0.
  // With a selection of 5..7, a cell at 10 moves to 7.
  eraseRowFrames(score, doc.SelectedTrack, lo, hi);
  const int used = int(score.GetUsedFrame(track));
  // Walking upwards means each cell moves down onto frames that are already handled or erased.
  for (int frame = lo; frame <= used; ++frame) {
    const itemdata cell = score.Get(track, frame);
    if (isStoredCell(cell)) score.Move(track, &cell, std::max(cell.frame - count, 0));
  }
}

bool insertTrack(CTavrinexDoc& doc) {
  if (doc.SelectedTrack < 0) return false;
  framedata& score = scoreOf(doc);
  // Starts at track 50, whose cells move to 51 and are dropped, and works down so that each
  // destination is already vacated.
  for (int track = kTimelineTracks; track >= trackOf(doc); --track) {
    moveTrack(score, track, track + 1);
  }
  return true;
}

bool deleteTrack(CTavrinexDoc& doc) {
  if (doc.SelectedTrack < 0) return false;
  framedata& score = scoreOf(doc);
  const int deleted = trackOf(doc);
  for (int track = deleted; track <= kTimelineTracks; ++track) {
    // The deleted track's cells go to 0 and are dropped. Each later track then moves up into the
    // slot just vacated.
    moveTrack(score, track, track == deleted ? 0 : track - 1);
  }
  return true;
}

}  // namespace studio
