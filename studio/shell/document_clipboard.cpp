// The document's cell and member clipboard.

#include "engine/cast/memberdata.h"
#include "engine/score/framedata.h"
#include "platform/file.h"
#include "studio/shell/edit.h"
#include "studio/shell/member_step.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/update_hints.h"

// 1 only when cells reached the clipboard; the clipboard is closed on every path after a
// successful open.
int CTavrinexDoc::CopyCells() {
  if (!m_clipboard.open()) return 0;
  framedata& score = *m_engine->score;
  int result = 0;
  const int track = SelectedTrack + 1;
  // A zero result means the selected range holds nothing, so nothing is copied and 0 is returned.
  if (score.CheckItem(track, SelectionStart, SelectionEnd) != 0) {
    CMemFile file;
    std::int64_t written = score.CopyFrame(&file, track, SelectionStart, SelectionEnd);
    if (written > 0 && !file.failed()) {
      // The clipboard is not emptied, so only this format is replaced and the others stay.
      m_clipboard.setData(studio::kFormatFrame, file.Detach());
      result = 1;
    }
  }
  m_clipboard.close();
  return result;
}

int CTavrinexDoc::PasteCells() {
  // The edit opens before the clipboard, so every early return also ends it.
  studio::Edit edit(
      *this, "貼り付け",
      studio::UpdateStage | studio::UpdateTimelinePicture | studio::UpdateTimelineWindow);
  if (!m_clipboard.open()) return 0;
  std::vector<BYTE> cells;
  if (!m_clipboard.getData(studio::kFormatFrame, &cells) || cells.empty()) {
    m_clipboard.close();
    return 0;
  }
  // Closed before pasting, so the clipboard is not held while the message box shows.
  m_clipboard.close();
  // A rejected paste shows a message but still returns 1.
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
  // Emptied first, so no cells from an earlier copy stay next to the member.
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
  studio::Edit edit(*this, "メンバーの貼り付け", studio::UpdateStage | studio::UpdateCast);
  // Records the slot before the clipboard opens, as the paste replaces it.
  studio::keepMember(edit, SelectedMember);
  if (!m_clipboard.open()) return 0;
  memberdata& cast = *m_engine->cast;
  int result = 0;
  std::vector<BYTE> bytes;
  // The program's own member format wins; the dib fallback lets pictures from other programs be
  // pasted, and SetMember's result is returned.
  if (m_clipboard.getData(studio::kFormatMember, &bytes) && !bytes.empty()) {
    cast.InputMember(SelectedMember, bytes.data(), bytes.size());
    result = 1;
  } else if (m_clipboard.getData(studio::kFormatDib, &bytes)) {
    result = cast.SetMember(SelectedMember, bytes.data(), bytes.size(), 1);
  }
  m_clipboard.close();
  return result;
}
