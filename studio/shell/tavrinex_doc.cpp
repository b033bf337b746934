/*
 * Implements the project document: its life cycle, its registered views and placing a cast member
 * into the score as an undoable edit. The editing state fields are shared by every view, and
 * PlaceMember also moves the selection to the cell it placed.
 */
#include "studio/shell/tavrinex_doc.h"

#include <algorithm>
#include <filesystem>

#include "engine/cast/memberdata.h"
#include "engine/score/framedata.h"
#include "studio/shell/edit.h"
#include "studio/shell/open_edit.h"
#include "studio/shell/update_hints.h"

CTavrinexDoc::CTavrinexDoc(studio::Clipboard& clipboard, studio::UserPrompts& prompts)
    : m_clipboard(clipboard), m_prompts(prompts) {
  // Makes the first engine, which settings() needs before it can be used.
  DeleteContents();
}

CTavrinexDoc::~CTavrinexDoc() = default;

void CTavrinexDoc::DeleteContents() {
  // The steps belong to the project going away.
  m_edit.reset();
  m_history.clear();
  m_engine.reset();
  m_engine = std::make_unique<CTavEngine>();
  m_loadStatus = {};
  m_damagedPath.clear();
  // StageSize then follows the fresh engine's settings.
  refreshStageSize();
  historyChanged();
}

bool CTavrinexDoc::OnNewDocument() {
  DeleteContents();
  m_pathName.clear();
  SetModifiedFlag(false);
  return true;
}

void CTavrinexDoc::resetEditingState() {
  CurrentFrame = 0;
  SelectedTrack = 0;
  SelectionStart = 0;
  SelectionEnd = 0;
  SelectedMember = 0;
  ZoomPercent = 100;
}

void CTavrinexDoc::refreshStageSize() { StageSize = CSize(settings()->width, settings()->height); }

std::string CTavrinexDoc::title() const {
  if (m_pathName.empty()) return "無題";
  return std::filesystem::path(m_pathName).filename().string();
}

void CTavrinexDoc::addView(studio::DocumentView* view) {
  // A view already registered is not added twice.
  if (std::find(m_views.begin(), m_views.end(), view) == m_views.end()) m_views.push_back(view);
}

void CTavrinexDoc::removeView(studio::DocumentView* view) {
  m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void CTavrinexDoc::UpdateAllViews(int hint) {
  // Views are told in the order they were added.
  for (studio::DocumentView* view : m_views) view->OnUpdate(hint);
}

int CTavrinexDoc::HitTestWindow(const void* window) const {
  for (const studio::DocumentView* view : m_views) {
    // The first view that recognises the window decides the result.
    int hit = view->HitTestWindow(window);
    if (hit != -1) return hit;
  }
  return -1;
}

int CTavrinexDoc::PlaceMember(int row, int frame, int slot, int x, int y) {
  // An out-of-range frame or slot returns 0 before any edit opens.
  if (frame < 0 || frame >= settings()->length) return 0;
  if (!memberdata::validSlot(slot)) return 0;
  studio::Edit edit(
      *this, "メンバーの配置",
      studio::UpdateStage | studio::UpdateTimelinePicture | studio::UpdateTimelineWindow);
  framedata& score = *m_engine->score;
  itemdata cell;
  // Stored one higher than the slot, because member 0 marks an empty cell. Slot 0 is stored as
  // member 1.
  cell.member = slot + 1;
  cell.frame = frame;
  if (row == -1) {
    // On the background row the cell gets flags 1 and no position or size.
    cell.flags = 1;
    return score.BGSet(&cell);
  }
  CSize size = m_engine->cast->GetMemberSize(slot);
  cell.x = x;
  cell.y = y;
  cell.width = size.cx;
  cell.height = size.cy;
  // The search starts at the track after the row: below -1 that is no track
  // at all, past the last track there is none either, so nothing is placed.
  if (row < 0 || row >= framedata::kTracks - 1) return 0;
  // Takes the first free track after the row. For example, from row 2 with tracks 3 and 4 busy at
  // this frame, the member goes on track 5 and SelectedTrack becomes 4. If every track is busy,
  // the result is 0.
  for (int track = row + 1; track < framedata::kTracks; ++track) {
    itemdata seen = score.Get(track, frame);
    if (seen.member != 0 || seen.group != 0) continue;
    int result = score.Set(track, &cell);
    SelectionStart = SelectionEnd = frame;
    SelectedTrack = track - 1;
    return result;
  }
  return 0;
}
