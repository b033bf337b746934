/*
 * Tests framedata's score chunks: how cells, groups and labels are written and read, how a track
 * range is copied and pasted, and how cut or lying payloads are read. The writers put out sections
 * made of a 6-byte header (a 16-bit index and a 32-bit byte length) followed by 48-byte cell
 * records, and the readers must turn those bytes back into the same score. CTavEngine with
 * fixture::fillRichProject gives a full score to round-trip, while the small cases build their
 * cells with fixture::cell.
 */
#include <gtest/gtest.h>

#include "engine/codec/byte_io.h"
#include "engine/score/framedata.h"
#include "project_fixture.h"

namespace {

using fixture::written;

TEST(ScoreChunks, EmptyScoreWritesEverySectionAndSlot) {
  framedata score;
  CMemFile cells;
  // An empty score still writes 51 empty sections, index 0 for the background and 1 to 50 for
  // tracks, which makes 51 × 6 = 306 bytes.
  EXPECT_EQ(score.FrameWrite(&cells), 306);
  EXPECT_EQ(cells.GetLength(), 306);
  for (int track = 0; track < 51; ++track) {
    EXPECT_EQ(codec::loadU16(cells.bytes().data() + 6 * track), track);
    EXPECT_EQ(codec::loadU32(cells.bytes().data() + 6 * track + 2), 0u);
  }
  CMemFile groups;
  // Groups likewise write 101 empty slot headers, which makes 101 × 6 = 606 bytes.
  EXPECT_EQ(score.GroupWrite(&groups), 606);
  EXPECT_EQ(groups.GetLength(), 606);
}

TEST(ScoreChunks, WritesOnlyCellsWithContent) {
  framedata score;
  // A cell with no member but with a group counts as content. The background cell with neither is
  // not written, while the later one with member 9 is.
  itemdata groupOnly = fixture::cell(3, 0, 0, 1);
  score.Set(5, &groupOnly);
  itemdata emptyBackground = fixture::cell(4, 0);
  score.BGSet(&emptyBackground);
  itemdata background = fixture::cell(6, 9);
  score.BGSet(&background);

  const std::vector<BYTE> bytes = written([&](CFile* f) { score.FrameWrite(f); });
  // Background section: one cell (member 9 at frame 6).
  EXPECT_EQ(codec::loadU32(bytes.data() + 2), 48u);
  EXPECT_EQ(codec::loadI32(bytes.data() + 6), 9);
  EXPECT_EQ(codec::loadI32(bytes.data() + 6 + 36), 6);
  // Track 5 holds the group-only cell.
  std::size_t at = 6 + 48;
  for (int track = 1; track < 5; ++track) at += 6;
  EXPECT_EQ(codec::loadU16(bytes.data() + at), 5);
  EXPECT_EQ(codec::loadU32(bytes.data() + at + 2), 48u);
  EXPECT_EQ(codec::loadI32(bytes.data() + at + 6 + 4), 1);
}

TEST(ScoreChunks, CellsGroupsAndLabelsRoundTrip) {
  CTavEngine engine;
  fixture::fillRichProject(engine);
  framedata& score = *engine.score;
  const std::vector<BYTE> cells = written([&](CFile* f) { score.FrameWrite(f); });
  const std::vector<BYTE> groups = written([&](CFile* f) { score.GroupWrite(f); });
  const std::vector<BYTE> labels = written([&](CFile* f) { score.LabelWrite(f); });

  framedata copy;
  copy.ReadFrame(cells.size(), cells.data());
  copy.ReadGroup(groups.size(), groups.data());
  copy.LabelRead(labels.size(), labels.data());
  // Writing again after reading must give the same bytes, so nothing is lost or reordered.
  EXPECT_EQ(written([&](CFile* f) { copy.FrameWrite(f); }), cells);
  EXPECT_EQ(written([&](CFile* f) { copy.GroupWrite(f); }), groups);
  EXPECT_EQ(written([&](CFile* f) { copy.LabelWrite(f); }), labels);
  // Interpolated frames come back from the links.
  for (int frame = 0; frame <= 30; ++frame) {
    const itemdata a = score.Get(1, frame);
    const itemdata b = copy.Get(1, frame);
    EXPECT_EQ(a.x, b.x) << frame;
    EXPECT_EQ(a.y, b.y) << frame;
    EXPECT_EQ(a.interpolated, b.interpolated) << frame;
  }
}

TEST(ScoreChunks, GroupSlotSevenKeepsItsPlace) {
  framedata score;
  // Three entries of 16 bytes each give slot 7 a length of 48 at header offset 7 × 6 = 42. The
  // first field of each entry reads back as member, and the slots around slot 7 stay empty.
  score.setGroupTable(7, {{1, 0, 10, 10}, {2, 3, 20, 20}, {3, 6, 30, 30}});
  const std::vector<BYTE> bytes = written([&](CFile* f) { score.GroupWrite(f); });
  EXPECT_EQ(bytes.size(), 606u + 48);
  EXPECT_EQ(codec::loadU16(bytes.data() + 7 * 6), 7);
  EXPECT_EQ(codec::loadU32(bytes.data() + 7 * 6 + 2), 48u);
  framedata copy;
  copy.ReadGroup(bytes.size(), bytes.data());
  ASSERT_EQ(copy.groupTable(7).size(), 3u);
  EXPECT_EQ(copy.groupTable(7)[2].member, 3);
  EXPECT_TRUE(copy.groupTable(6).empty());
}

TEST(ScoreChunks, LabelsWithoutFrameZeroAndNoLabels) {
  framedata score;
  const std::vector<BYTE> none = written([&](CFile* f) { score.LabelWrite(f); });
  // With no labels, one 68-byte record for frame 0 is still written: an empty name, -1 at offsets
  // 32 and 52, and frame 0 at offset 56.
  ASSERT_EQ(none.size(), 68u);
  EXPECT_EQ(none[0], 0);
  EXPECT_EQ(codec::loadI32(none.data() + 32), -1);
  EXPECT_EQ(codec::loadI32(none.data() + 52), -1);
  EXPECT_EQ(codec::loadI32(none.data() + 56), 0);

  labeldata a = fixture::labelAt(5, "A");
  labeldata b = fixture::labelAt(9, "B");
  score.LabelSet(&a);
  score.LabelSet(&b);
  const std::vector<BYTE> two = written([&](CFile* f) { score.LabelWrite(f); });
  // With labels at 5 and 9, only those two records are written, 2 × 68 bytes, and no frame 0
  // record is added.
  ASSERT_EQ(two.size(), 136u);
  EXPECT_EQ(codec::loadI32(two.data() + 56), 5);
  EXPECT_EQ(codec::loadI32(two.data() + 68 + 56), 9);
}

TEST(ScoreChunks, CopyAndPasteARange) {
  framedata score;
  for (auto [frame, flags] : {std::pair{10, 1}, {15, 1}, {25, 0}}) {
    itemdata c = fixture::cell(frame, 1, flags);
    score.Set(4, &c);
  }
  CMemFile blob;
  // Copying frames 10 to 20 of track 4 gives an 8-byte header whose first value is 4, followed by
  // two 48-byte records.
  EXPECT_EQ(score.CopyFrame(&blob, 4, 10, 20), 8 + 96);
  const BYTE* p = blob.bytes().data();
  EXPECT_EQ(codec::loadI32(p), 4);
  // Frames are stored relative to the start of the range, so 10 becomes 0 and 15 becomes 5. The
  // cell at 15 comes back with 0 at offset 28, since the run's next keyframe at 25 lies outside
  // the copied range.
  EXPECT_EQ(codec::loadI32(p + 8 + 36), 0);
  EXPECT_EQ(codec::loadI32(p + 8 + 28), 1);
  EXPECT_EQ(codec::loadI32(p + 56 + 36), 5);
  EXPECT_EQ(codec::loadI32(p + 56 + 28), 0);

  itemdata old = fixture::cell(42, 7);
  score.Set(9, &old);
  // Pasting at 40 returns 1 and puts member 1 at 40 and at 45, where it is a keyframe rather than
  // interpolated.
  EXPECT_EQ(score.PasteFrame(blob.bytes().size(), p, 9, 40), 1);
  EXPECT_EQ(score.Get(9, 40).member, 1);
  EXPECT_EQ(score.Get(9, 45).member, 1);
  EXPECT_EQ(score.Get(9, 45).interpolated, 0);
  EXPECT_EQ(score.CheckItem(9, 40, 45), 2);
}

TEST(ScoreChunks, PasteRefusedOverALinkedRunAndAcrossTheBackground) {
  framedata score;
  itemdata a = fixture::cell(10, 1, 1);
  itemdata b = fixture::cell(20, 1);
  score.Set(2, &a);
  score.Set(2, &b);
  itemdata source = fixture::cell(0, 3);
  score.Set(1, &source);
  CMemFile blob;
  score.CopyFrame(&blob, 1, 0, 0);
  // Frame 12 lies inside the linked run from 10 to 20 on track 2, so the paste is refused and the
  // frame stays interpolated.
  EXPECT_EQ(score.PasteFrame(blob.bytes().size(), blob.bytes().data(), 2, 12), 0);
  EXPECT_EQ(score.Get(2, 12).interpolated, 1);

  // Track 0 is the background: the paste there reports 1, but the background at frame 5 still has
  // member 0.
  EXPECT_EQ(score.PasteFrame(blob.bytes().size(), blob.bytes().data(), 0, 5), 1);
  EXPECT_EQ(score.BGGet(5).member, 0);
}

TEST(ScoreChunks, CopyRefusesARangeThatCutsAGroupRun) {
  framedata score;
  for (int frame : {10, 15, 20}) {
    itemdata c = fixture::cell(frame, 1);
    score.Set(1, &c);
  }
  const int group = score.SetGroup(1, 10, 3);
  score.Erase(1, 15);
  for (auto [frame, flags] : {std::pair{10, 1}, {20, 0}}) {
    itemdata c = fixture::cell(frame, 0, flags, group);
    score.Set(1, &c);
  }
  CMemFile blob;
  // Each of the first two ranges cuts the group's run from 10 to 20 and copies nothing, while the
  // whole run copies more than the 8-byte header.
  EXPECT_EQ(score.CopyFrame(&blob, 1, 12, 20), 0);
  EXPECT_EQ(score.CopyFrame(&blob, 1, 10, 15), 0);
  EXPECT_GT(score.CopyFrame(&blob, 1, 10, 20), 8);
}

// Damaged payloads load what they hold intact and never read past the end.
TEST(ScoreChunks, DamagedPayloadsAreReadSafely) {
  CTavEngine engine;
  fixture::fillRichProject(engine);
  const std::vector<BYTE> cells = written([&](CFile* f) { engine.score->FrameWrite(f); });
  const std::vector<BYTE> groups = written([&](CFile* f) { engine.score->GroupWrite(f); });
  const std::vector<BYTE> labels = written([&](CFile* f) { engine.score->LabelWrite(f); });
  // Every seventh cut length of the cells, and below every fifth of the groups, counting from 0,
  // must still read and report 1.
  for (std::size_t cut = 0; cut < cells.size(); cut += 7) {
    std::vector<BYTE> part(cells.begin(), cells.begin() + cut);
    framedata score;
    EXPECT_EQ(score.ReadFrame(part.size(), part.data()), 1);
  }
  for (std::size_t cut = 0; cut < groups.size(); cut += 5) {
    std::vector<BYTE> part(groups.begin(), groups.begin() + cut);
    framedata score;
    EXPECT_EQ(score.ReadGroup(part.size(), part.data()), 1);
  }
  framedata score;
  EXPECT_EQ(score.LabelRead(labels.size() - 1, labels.data()), 1);
  EXPECT_EQ(score.LabelGetNum(), 1);  // the last record is cut off

  // A section that claims far more than the payload holds.
  std::vector<BYTE> lying = {1, 0, 0xFF, 0xFF, 0xFF, 0x7F};
  lying.insert(lying.end(), cells.begin() + 6, cells.begin() + 6 + 48);
  EXPECT_EQ(score.ReadFrame(lying.size(), lying.data()), 1);
  // Three bytes are shorter than the 8-byte copy header, and a null pointer with size 0 holds
  // nothing, so both pastes are refused.
  EXPECT_EQ(score.PasteFrame(3, lying.data(), 1, 0), 0);
  EXPECT_EQ(score.PasteFrame(0, nullptr, 1, 0), 0);
}

}  // namespace
