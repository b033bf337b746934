/*
 * Builds the information window's two columns: a fixed table of sixteen captions, and on each call
 * the value strings read from the document's editing state and from the score cell at the current
 * frame on the selected track. Rows 0, 4, 5, 8, 10 and 13 are captions or spacers and keep empty
 * values.
 */
#include "studio/castedit/information_rows.h"

#include "engine/render/tavengine.h"
#include "engine/score/framedata.h"
#include "studio/shell/tavrinex_doc.h"

namespace studio {

const std::array<const char*, kInformationRows>& informationCaptions() {
  static const std::array<const char*, kInformationRows> captions = {
      "ステージ", "　トラック",   "　フレーム", "　ズーム",     "",           "選択フレーム",
      "　始点",   "　終点",       "",           "選択アイテム", "　位置",     "　　　　 x",
      "　　　　 y", "　サイズ", "　　　　 w", "　　　　 h"};
  return captions;
}

std::array<std::string, kInformationRows> informationValues(CTavrinexDoc& doc) {
  std::array<std::string, kInformationRows> values;
  // Track -1 shows as "背景"; other tracks show one-based, so track 0 shows as 1.
  values[1] = doc.SelectedTrack == -1 ? "背景" : std::to_string(doc.SelectedTrack + 1);
  values[2] = std::to_string(doc.CurrentFrame);
  values[3] = std::to_string(doc.ZoomPercent) + "%";
  values[6] = std::to_string(doc.SelectionStart);
  values[7] = std::to_string(doc.SelectionEnd);

  const framedata& score = *doc.engine()->score;
  // The score's tracks sit one above the document's, so the background (-1) is score track 0.
  const int track = doc.SelectedTrack + 1;
  const itemdata cell = score.Get(track, doc.CurrentFrame);
  int member = cell.member;
  long long width = cell.width;
  long long height = cell.height;
  // For a group cell the member comes from the group. A cell width of 500 in a group frame 640
  // wide shows 500 * 640 / 1000 = 320; long long keeps the product from overflowing.
  if (cell.group != 0) {
    // Group cells keep their size in thousandths of the group frame's size.
    member = score.GetGroup(cell.group, track, doc.CurrentFrame);
    const CPoint size = score.GetGroupRect(cell.group, track, doc.CurrentFrame);
    width = width * size.x / 1000;
    height = height * size.y / 1000;
  }
  // With member 0 the selected-item rows stay blank; x and y are the cell's own values even for a
  // group cell.
  if (member != 0) {
    values[9] = std::to_string(member);
    values[11] = std::to_string(cell.x);
    values[12] = std::to_string(cell.y);
    values[14] = std::to_string(width);
    values[15] = std::to_string(height);
  }
  return values;
}

}  // namespace studio
