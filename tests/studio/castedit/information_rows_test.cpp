/*
 * Checks the information window's 16 rows. The captions are fixed text, while the values are
 * rebuilt from the document's zoom, selection, current frame and selected track, together with the
 * score cell found there.
 */
#include <gtest/gtest.h>

#include "engine/cast/memberdata.h"
#include "engine/score/framedata.h"
#include "studio/castedit/information_rows.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/studio_fixture.h"

namespace {

class InformationWindowRows : public ::testing::Test {
protected:
  framedata& score() { return *doc.engine()->score; }
  // Writes a score cell on a track and requires the score to accept it.
  void storeCell(int track, itemdata cell) { ASSERT_EQ(score().Set(track, &cell), 1); }

  studio::MemoryClipboard clipboard;
  studio_test::FakePrompts prompts;
  CTavrinexDoc doc{clipboard, prompts};
};

TEST_F(InformationWindowRows, CaptionsAreFixed) {
  const auto& captions = studio::informationCaptions();
  EXPECT_STREQ(captions[0], "ステージ");
  EXPECT_STREQ(captions[1], "　トラック");
  EXPECT_STREQ(captions[9], "選択アイテム");
  EXPECT_STREQ(captions[15], "　　　　 h");
  EXPECT_STREQ(captions[4], "");
}

TEST_F(InformationWindowRows, ShowTheEditingStateAndTheCellOnTheSelectedTrack) {
  const auto bmp = studio_test::solidBmp(4, 4, 0xFF0000);
  for (int slot : {0, 1, 4}) {
    ASSERT_EQ(doc.engine()->cast->SetMember(slot, bmp.data(), bmp.size(), 0), 1);
  }
  itemdata plain;
  plain.member = 5;
  plain.frame = 3;
  plain.x = 120;
  plain.y = -40;
  plain.width = 64;
  plain.height = 48;
  storeCell(2, plain);

  // Group 1 shows member 2 in a 200 x 80 frame; its cell is sized in thousandths.
  score().setGroupTable(0, {GroupEntry{2, 0, 200, 80}});
  itemdata grouped;
  grouped.group = 1;
  grouped.frame = 10;
  grouped.x = 7;
  grouped.y = 8;
  // Widths are in thousandths of the group frame: 500 and 250 thousandths of the 200 by 80 frame
  // show as 100 by 20.
  grouped.width = 500;
  grouped.height = 250;
  storeCell(4, grouped);

  // Selected track t reads score track t + 1 and shows it as t + 1. A track of -1 shows the
  // background caption and leaves the cell rows blank, as does a frame with no cell.
  const struct {
    const char* name;
    int selectedTrack, frame;
    std::array<std::string, 16> values;
  } cases[] = {
      {"plain cell", 1, 3, {"", "2", "3", "150%", "", "", "2", "9", "", "5", "", "120", "-40", "", "64", "48"}},
      {"group cell", 3, 10, {"", "4", "10", "150%", "", "", "2", "9", "", "2", "", "7", "8", "", "100", "20"}},
      {"empty frame", 1, 4, {"", "2", "4", "150%", "", "", "2", "9", "", "", "", "", "", "", "", ""}},
      {"background", -1, 3, {"", "背景", "3", "150%", "", "", "2", "9", "", "", "", "", "", "", "", ""}},
  };
  doc.ZoomPercent = 150;
  doc.SelectionStart = 2;
  doc.SelectionEnd = 9;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    doc.SelectedTrack = c.selectedTrack;
    doc.CurrentFrame = c.frame;
    EXPECT_EQ(studio::informationValues(doc), c.values);
  }
}

}  // namespace
