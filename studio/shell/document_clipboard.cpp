// The document's undo snapshot and its cell and member clipboard.

#include <cstring>

#include "engine/cast/memberdata.h"
#include "engine/score/framedata.h"
#include "platform/file.h"
#include "studio/shell/byte_blocks.h"
#include "studio/shell/tavrinex_doc.h"

std::vector<BYTE> CTavrinexDoc::scoreSnapshot() {
  framedata& score = *m_engine->score;
  CMemFile file;
  studio::writeLengthPrefixed(file, [&] { return score.FrameWrite(&file); });
  studio::writeLengthPrefixed(file, [&] { return score.GroupWrite(&file); });
  if (file.failed()) return {};
  return file.Detach();
}

bool CTavrinexDoc::putSnapshot() {
  std::vector<BYTE> snapshot = scoreSnapshot();
  if (snapshot.empty()) return false;
  m_clipboard.setData(studio::kFormatFrameUndo, std::move(snapshot));
  return true;
}

void CTavrinexDoc::applySnapshot(const std::vector<BYTE>& snapshot,
                                 const studio::SnapshotParts& parts) {
  framedata& score = *m_engine->score;
  score.DeleteFrame();
  score.ReadFrame(parts.frameLength, snapshot.data() + parts.frameOffset);
  score.ReadGroup(parts.groupLength, snapshot.data() + parts.groupOffset);
}

void CTavrinexDoc::SaveUndoSnapshot() {
  SetModifiedFlag();
  if (!m_clipboard.open()) return;
  putSnapshot();
  m_clipboard.close();
}

void CTavrinexDoc::RestoreUndoSnapshot() {
  if (!m_clipboard.open()) return;
  std::vector<BYTE> previous;
  studio::SnapshotParts parts;
  // Another program can put anything under our format: lengths are checked first.
  if (!m_clipboard.getData(studio::kFormatFrameUndo, &previous) ||
      !studio::splitSnapshot(previous, &parts)) {
    m_clipboard.close();
    return;
  }
  // The state being left becomes the next snapshot, so undo twice is redo.
  putSnapshot();
  m_clipboard.close();
  applySnapshot(previous, parts);
}

bool CTavrinexDoc::restoreScoreState(const std::vector<BYTE>& state) {
  studio::SnapshotParts parts;
  if (!studio::splitSnapshot(state, &parts)) return false;
  applySnapshot(state, parts);
  return true;
}

int CTavrinexDoc::CopyCells() {
  if (!m_clipboard.open()) return 0;
  framedata& score = *m_engine->score;
  int result = 0;
  const int track = SelectedTrack + 1;
  if (score.CheckItem(track, SelectionStart, SelectionEnd) != 0) {
    CMemFile file;
    std::int64_t written = score.CopyFrame(&file, track, SelectionStart, SelectionEnd);
    if (written > 0 && !file.failed()) {
      m_clipboard.setData(studio::kFormatFrame, file.Detach());
      result = 1;
    }
  }
  m_clipboard.close();
  return result;
}

int CTavrinexDoc::PasteCells() {
  SaveUndoSnapshot();
  if (!m_clipboard.open()) return 0;
  std::vector<BYTE> cells;
  if (!m_clipboard.getData(studio::kFormatFrame, &cells) || cells.empty()) {
    m_clipboard.close();
    return 0;
  }
  m_clipboard.close();
  if (m_engine->score->PasteFrame(cells.size(), cells.data(), SelectedTrack + 1, SelectionStart) ==
      0) {
    m_prompts.message("この場所にはコピーできません。", studio::MessageIcon::Stop);
  }
  return 1;
}

int CTavrinexDoc::CopyMember() {
  if (!m_clipboard.open()) return 0;
  memberdata& cast = *m_engine->cast;
  CMemFile member;
  cast.OutputMember(SelectedMember, &member);
  CMemFile picture;
  memberdata::BMPWrite(&picture, cast.GetMember(SelectedMember), cast.GetMempal(SelectedMember), 1);
  m_clipboard.empty();
  if (member.GetLength() > 0 && !member.failed()) {
    m_clipboard.setData(studio::kFormatMember, member.Detach());
  }
  if (picture.GetLength() > 0 && !picture.failed()) {
    m_clipboard.setData(studio::kFormatDib, picture.Detach());
  }
  m_clipboard.close();
  return 1;
}

int CTavrinexDoc::PasteMember() {
  if (!m_clipboard.open()) return 0;
  memberdata& cast = *m_engine->cast;
  int result = 0;
  std::vector<BYTE> bytes;
  if (m_clipboard.getData(studio::kFormatMember, &bytes) && !bytes.empty()) {
    cast.InputMember(SelectedMember, bytes.data(), bytes.size());
    result = 1;
  } else if (m_clipboard.getData(studio::kFormatDib, &bytes)) {
    result = cast.SetMember(SelectedMember, bytes.data(), bytes.size(), 1);
  }
  m_clipboard.close();
  return result;
}
