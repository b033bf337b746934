// Animated GIF and WebP files become consecutive members and a group that
// cycles them at the file's own timing, in frames at 30 per second.

#include <gtest/gtest.h>

#include "engine/cast/memberdata.h"
#include "engine/codec/import/picture_members.h"
#include "engine/score/framedata.h"
#include "format_fixtures.h"
#include "import_test_support.h"

namespace {

TEST(PictureAnimation, GroupOffsetsFollowTheFramesTimes) {
  // 100 ms is 3 frames; 10 ms and less counts as 100 ms as browsers show
  // it; every frame gets at least one frame of the score.
  EXPECT_EQ(picture_import::groupOffsets({100, 100, 100}), (std::vector<int>{0, 3, 6}));
  // Start times 0, 50, 300 and 400 ms, with 0 counted as 100 ms, are 0, 1.5, 9 and 12 frames at 30
  // per second; 1.5 is expected as 2.
  EXPECT_EQ(picture_import::groupOffsets({50, 250, 0, 40}), (std::vector<int>{0, 2, 9, 12}));
  // Starts of 0, 20 and 40 ms are under one score frame apart, so the one-frame minimum spreads
  // them to 0, 1 and 2.
  EXPECT_EQ(picture_import::groupOffsets({20, 20, 20}), (std::vector<int>{0, 1, 2}));
}

TEST(PictureAnimation, AnimatedGifBecomesMembersAndAGroup) {
  const std::vector<DWORD> palette = {0xFF0000, 0x00FF00, 0x0000FF};
  std::vector<format_fixture::GifFrame> frames;
  const int delays[] = {10, 20, 5};  // hundredths
  // Each 3 by 2 frame is six index bytes all equal to i, so frame i is solid palette[i].
  for (int i = 0; i < 3; ++i) frames.push_back({std::vector<BYTE>(6, BYTE(i)), delays[i], -1});
  const auto picture = import_test::imported(format_fixture::gif(3, 2, palette, frames));
  ASSERT_EQ(picture.frames.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(import_test::rgbAt(picture.frames[std::size_t(i)], 1, 1), palette[std::size_t(i)]);
    EXPECT_EQ(picture.frames[std::size_t(i)].delayMs, delays[i] * 10);
  }

  memberdata cast;
  framedata score;
  // Table 0 holds group 1, so the new group is numbered 2 and is read back from table 1.
  score.setGroupTable(0, {GroupEntry{1, 0, 1, 1}});  // group 1 is taken
  cast.SetMember(3, picture.frames[0].image.bytes.data(), picture.frames[0].image.bytes.size(), 1);
  const auto stored = picture_import::storePicture(cast, score, 2, picture);
  EXPECT_EQ(stored.slots, (std::vector<int>{2, 4, 5}));  // slot 3 was not empty
  ASSERT_EQ(stored.group, 2);
  const auto& entries = score.groupTable(1);
  ASSERT_EQ(entries.size(), 3u);
  // Delays of 100, 200 and 50 ms start the frames at 0, 100 and 300 ms, that is 0, 3 and 9 frames.
  const int offsets[] = {0, 3, 9};
  for (std::size_t i = 0; i < 3; ++i) {
    // Group entries name members one above their slot numbers.
    EXPECT_EQ(entries[i].member, stored.slots[i] + 1);
    EXPECT_EQ(entries[i].offset, offsets[i]);
    EXPECT_EQ(std::make_pair(entries[i].width, entries[i].height), std::make_pair(3, 2));
  }
  EXPECT_EQ(score.GetGroupLength(2), 9);

  // Too few empty slots: nothing at all is stored.
  memberdata full;
  // Every slot but 0 is filled, leaving one free slot for three frames.
  for (int slot = 1; slot < memberdata::kSlots; ++slot) {
    full.SetMember(slot, picture.frames[0].image.bytes.data(), picture.frames[0].image.bytes.size(),
                   1);
  }
  framedata other;
  const auto refused = picture_import::storePicture(full, other, 0, picture);
  EXPECT_TRUE(refused.slots.empty());
  EXPECT_TRUE(refused.noRoom);
  EXPECT_EQ(full.GetMember(0), nullptr);
  EXPECT_TRUE(other.groupTable(0).empty());
}

TEST(PictureAnimation, AnimatedWebpFramesAndTimes) {
  const auto red = format_fixture::blocks(1, 1, 4, {0xFF0000});
  const auto blue = format_fixture::blocks(1, 1, 4, {0x0000FF});
  const auto picture =
      import_test::imported(format_fixture::webp({red, blue, red}, {70, 130, 200}));
  ASSERT_EQ(picture.frames.size(), 3u);
  EXPECT_EQ(import_test::rgbAt(picture.frames[1], 2, 2), 0x0000FFu);
  EXPECT_EQ(picture.frames[0].delayMs, 70);
  EXPECT_EQ(picture.frames[1].delayMs, 130);
}

TEST(PictureAnimation, AStillPictureIsOneMemberWithoutAGroup) {
  const auto picture = import_test::imported(
      format_fixture::gif(2, 2, {0x123456, 0}, {{std::vector<BYTE>(4, 0), 10, -1}}));
  memberdata cast;
  framedata score;
  const auto stored = picture_import::storePicture(cast, score, 7, picture);
  // One frame takes just the requested slot and gets group 0, with no group table written.
  EXPECT_EQ(stored.slots, std::vector<int>{7});
  EXPECT_EQ(stored.group, 0);
  EXPECT_TRUE(score.groupTable(0).empty());
}

}  // namespace
