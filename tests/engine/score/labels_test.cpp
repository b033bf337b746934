// Frame function records and the list of named labels.

#include <climits>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "engine/score/framedata.h"
#include "engine/score/label.h"

namespace {

// Builds a label record for the tests. strncpy copies at most one byte less than the name field,
// so a longer name is cut. At most five jumps are copied, and slots with no value keep what
// labeldata starts with.
labeldata record(int frame, const char* name, std::vector<int> jumps = {}, int sound = -1) {
  labeldata r;
  r.frame = frame;
  std::strncpy(r.name, name, sizeof r.name - 1);
  for (std::size_t i = 0; i < jumps.size() && i < 5; ++i) r.jump[i] = jumps[i];
  r.sound = sound;
  return r;
}

// The record GetLabel returns for a frame that holds no label: an empty name, jumps and sound at
// -1, frame 0 and no links.
void expectDefaults(const labeldata& r) {
  EXPECT_EQ(r.name[0], '\0');
  for (int j : r.jump) EXPECT_EQ(j, -1);
  EXPECT_EQ(r.sound, -1);
  EXPECT_EQ(r.frame, 0);
  EXPECT_EQ(r.prev, nullptr);
  EXPECT_EQ(r.next, nullptr);
}

// The record PrevLabel and NextLabel return when there is no neighbour. It differs from
// expectDefaults in that jumps and sound are 0 rather than -1.
void expectAllZero(const labeldata& r) {
  EXPECT_EQ(r.name[0], '\0');
  for (int j : r.jump) EXPECT_EQ(j, 0);
  EXPECT_EQ(r.sound, 0);
  EXPECT_EQ(r.frame, 0);
  EXPECT_EQ(r.prev, nullptr);
  EXPECT_EQ(r.next, nullptr);
}

// Records at 3 ("A"), 7 (jumps only) and 12 ("B").
class ScoreLabels : public ::testing::Test {
protected:
  // Records are stored in the order 12, 3, 7, so the list has to place each one by frame. Each
  // SetLabel call is expected to return 1.
  void SetUp() override {
    for (labeldata r : {record(12, "B"), record(3, "A"), record(7, "", {10, 20})}) {
      EXPECT_EQ(list.SetLabel(&r), 1);
    }
  }
  label list;
};

TEST_F(ScoreLabels, NamedLabelsInFrameOrder) {
  // Only records with a name are counted. The one at 7 has an empty name, so the answer is 2 of
  // the 3.
  EXPECT_EQ(list.GetUsedLabel(), 2);
  std::int32_t frames[2] = {};
  // Fills in the frames of the named records in ascending order. The caller's array must hold
  // GetUsedLabel() entries.
  list.GetUsedLabelFrame(frames);
  EXPECT_EQ(frames[0], 3);
  EXPECT_EQ(frames[1], 12);
  list.GetUsedLabelFrame(nullptr);
  // GetUsedFrame gives the highest labelled frame, 12, while labelCount also counts the unnamed
  // record.
  EXPECT_EQ(list.GetUsedFrame(), 12);
  EXPECT_EQ(list.labelCount(), 3);
}

TEST_F(ScoreLabels, ChainLinksBothWays) {
  std::vector<int> frames;
  const labeldata* before = nullptr;
  // Walks forward through next and checks that each prev points back at the record just visited.
  for (const labeldata* r = list.firstLabel(); r; r = r->next) {
    EXPECT_EQ(r->prev, before);
    frames.push_back(r->frame);
    before = r;
  }
  EXPECT_EQ(frames, (std::vector<int>{3, 7, 12}));
}

TEST_F(ScoreLabels, GetFindsOnlyExactFramesElseDefaults) {
  EXPECT_STREQ(list.GetLabel(3).name, "A");
  EXPECT_EQ(list.GetLabel(7).jump[1], 20);
  // Only exact frames match. Frames 4 and 13 lie between or after records, and the extreme ints
  // are included so the search cannot wrap around.
  for (int f : {0, 4, 13, -1, INT_MIN, INT_MAX}) expectDefaults(list.GetLabel(f));
}

TEST_F(ScoreLabels, PrevAndNextNeighbours) {
  struct Case {
    int frame;
    int prev;  // -1: the all-zero record
    int next;
  };
  // The rows for 3, 5 and 12 find records at or around those frames. The rows for 0 and 20 pin
  // down the answers at and beyond the two ends of the list.
  const Case cases[] = {{0, -1, 12}, {3, 3, 3}, {5, 3, 7}, {12, 12, 12}, {20, -1, 12}};
  for (const Case& c : cases) {
    const labeldata prev = list.PrevLabel(c.frame);
    if (c.prev < 0) {
      expectAllZero(prev);
    } else {
      EXPECT_EQ(prev.frame, c.prev) << c.frame;
    }
    EXPECT_EQ(list.NextLabel(c.frame).frame, c.next) << c.frame;
  }
  // A list with no records gives all-zero neighbours, default lookups and zero counts.
  label empty;
  expectAllZero(empty.NextLabel(5));
  expectAllZero(empty.PrevLabel(5));
  expectDefaults(empty.GetLabel(5));
  EXPECT_EQ(empty.GetUsedFrame(), 0);
  EXPECT_EQ(empty.GetUsedLabel(), 0);
}

TEST_F(ScoreLabels, SettingAFrameAgainReplacesTheWholeRecord) {
  // The record has no jumps and no sound, so after storing it the jumps 10 and 20 at frame 7 must
  // be gone.
  labeldata r = record(7, "C");
  list.SetLabel(&r);
  const labeldata stored = list.GetLabel(7);
  EXPECT_STREQ(stored.name, "C");
  EXPECT_EQ(stored.jump[0], -1);
  EXPECT_EQ(stored.sound, -1);
  // The returned copy still points into the list, at the neighbours 3 and 12. Now that frame 7 has
  // a name, all three records count as used.
  ASSERT_NE(stored.prev, nullptr);
  ASSERT_NE(stored.next, nullptr);
  EXPECT_EQ(stored.prev->frame, 3);
  EXPECT_EQ(stored.next->frame, 12);
  EXPECT_EQ(list.GetUsedLabel(), 3);
}

TEST_F(ScoreLabels, Erasing) {
  // Erasing a frame with no record returns 0 and changes nothing.
  EXPECT_EQ(list.EraseLabel(8), 0);
  EXPECT_EQ(list.EraseLabel(3), 1);
  ASSERT_NE(list.firstLabel(), nullptr);
  // Removing the head makes 7 the first record, and its prev is cleared.
  EXPECT_EQ(list.firstLabel()->frame, 7);
  EXPECT_EQ(list.firstLabel()->prev, nullptr);
  EXPECT_EQ(list.EraseLabel(7), 1);
  EXPECT_EQ(list.EraseLabel(7), 0);
  EXPECT_EQ(list.GetUsedLabel(), 1);
  list.AllErase();
  EXPECT_EQ(list.firstLabel(), nullptr);
  // SetLabel on null is expected to return 1.
  EXPECT_EQ(list.SetLabel(nullptr), 1);
}

// The score passes its label calls on to its own label list, under different names.
TEST(ScoreLabelForwarding, ScoreForwardsToItsList) {
  framedata score;
  labeldata a = record(3, "A", {}, 2);
  labeldata b = record(12, "B");
  EXPECT_EQ(score.LabelSet(&a), 1);
  EXPECT_EQ(score.LabelSet(&b), 1);
  // When a is stored, nothing comes after it yet. Later links are made on the stored copy, not on
  // the caller's record.
  EXPECT_EQ(a.next, nullptr);  // links written back when stored
  ASSERT_NE(b.prev, nullptr);
  EXPECT_EQ(b.prev->frame, 3);
  EXPECT_EQ(score.LabelGetNum(), 2);
  std::int32_t frames[2] = {};
  score.LabelGetFrame(frames);
  EXPECT_EQ(frames[1], 12);
  EXPECT_EQ(score.LabelGet(3).sound, 2);
  EXPECT_EQ(score.LabelGetNext(5).frame, 12);
  EXPECT_EQ(score.LabelGetPrev(5).frame, 3);
  EXPECT_EQ(score.LabelErase(3), 1);
  EXPECT_EQ(score.labels().labelCount(), 1);
}

}  // namespace
