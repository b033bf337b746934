// Members decoded only when frames need them give the frames a full load
// gives, and only a few of them are held at a time.

#include "saver/lazy_cast.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "engine/render/render_fixture.h"
#include "saver/saver_playback.h"
#include "saver/saver_project.h"
#include "saver_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace render_test;

constexpr int kTransition = 24 * 256;  // the cross blend

Picture pattern(int width, int height, int seed) {
  return makePattern(width, height, [=](int x, int y) {
    return DWORD(((x * 7 + seed * 40) & 0xFF) << 16 | ((y * 5 + seed * 90) & 0xFF) << 8 |
                 (((x ^ y) * 3 + seed) & 0xFF));
  });
}

class LazyCastTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_path = (fs::temp_directory_path() /
              ("lazy-cast-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                 .string();
    saver::SaverProject source;
    CTavEngine& engine = source.engine;
    engine.settings->width = 96;
    engine.settings->height = 72;
    engine.settings->length = 1000;
    memberdata& cast = *engine.cast;
    framedata& score = *engine.score;
    for (int slot = 0; slot < 20; ++slot)
      putMember(cast, slot, pattern(20 + slot, 16 + slot, slot));
    // Turned, and with a transparent colour: rebuilt from the settings on load.
    cast.SetMemberInfo(1, 90, 0xFFFFFFFF);
    cast.SetMemberInfo(2, 0, pixelAt(*cast.GetMember(2), 3, 3));
    // Held, then changing into a turned member.
    storeCell(score, 1, cellOf(1, 0, 40, 30, 40, 30, kLinkStraight));
    storeCell(score, 1, cellOf(1, 9, 40, 30, 40, 30));
    storeCell(score, 1, cellOf(1, 10, 40, 30, 40, 30, kLinkStraight | kTransition));
    storeCell(score, 1, cellOf(2, 19, 40, 30, 40, 30));
    storeCell(score, 2, cellOf(3, 5, 60, 40, 30, 30, kLinkStraight));
    storeCell(score, 2, cellOf(3, 25, 20, 20, 30, 30));
    // A background member and a member that jumps to a label when clicked.
    itemdata background = cellOf(4, 0, 0, 0, 0, 0, 1);
    score.BGSet(&background);
    storeCell(score, 3, cellOf(5, 30, 48, 36, 96, 72, kLinkStraight));
    storeCell(score, 3, cellOf(5, 60, 48, 36, 96, 72));
    cast.SetLabeldata(4, 0);
    saver_test::setLabel(score, 70, "jump");
    // A member on each of the following frames, as in a slideshow.
    for (int k = 0; k < 14; ++k) storeCell(score, 4, cellOf(6 + k, 40 + 3 * k, 48, 36, 50, 40));
    m_image.assign(4096, 0xCC);
    saver_test::writeBytes(m_path, saver_test::saverFileBytes(engine, m_image), false);
  }
  void TearDown() override { fs::remove(m_path); }

  std::string m_path;
  std::vector<BYTE> m_image;
};

TEST_F(LazyCastTest, FramesEqualThoseOfAFullLoadWhileFewMembersAreHeld) {
  saver::SaverProject whole;
  saver::SaverProject lazy;
  ASSERT_TRUE(saver::loadSaverBlock(whole, m_path, std::uint32_t(m_image.size())));
  ASSERT_TRUE(saver::loadSaverBlock(lazy, m_path, std::uint32_t(m_image.size()),
                                    saver::MemberLoading::Lazy));
  ASSERT_NE(lazy.lazyCast, nullptr);
  EXPECT_EQ(whole.lazyCast, nullptr);
  // Nothing is decoded before the first frame is asked for.
  EXPECT_EQ(lazy.lazyCast->membersInMemory(), 0);
  EXPECT_EQ(lazy.engine.cast->GetMember(0), nullptr);

  saver::SaverPlayback a(whole);
  saver::SaverPlayback b(lazy);
  const auto fixed = [] { return 0; };
  int mostHeld = 0;
  // Past the last used frame, so the show wraps and starts over once.
  for (int tick = 0; tick < 130; ++tick) {
    ASSERT_EQ(a.currentFrame(), b.currentFrame());
    a.compose();
    b.compose();
    ASSERT_TRUE(samePixels(a.picture(), b.picture())) << "frame " << a.currentFrame();
    mostHeld = std::max(mostHeld, lazy.lazyCast->membersInMemory());
    // A click on the member with a jump, once, on both.
    const std::optional<CPoint> click =
        tick == 45 ? std::optional<CPoint>(CPoint(2, 2)) : std::nullopt;
    a.advance(click, fixed);
    b.advance(click, fixed);
    if (tick == 45) {
      EXPECT_EQ(b.currentFrame(), 70);  // the label the member jumps to
    }
  }
  // The frames ahead hold a handful of members, never the whole cast.
  EXPECT_GT(mostHeld, 0);
  EXPECT_LE(mostHeld, 14);
}

TEST_F(LazyCastTest, ADamagedStreamLeavesTheSlotEmptyAsAFullLoadDoes) {
  // Spoil the middle of the first member's stream.
  std::vector<BYTE> bytes = saver_test::readBytes(m_path);
  const std::string tag = "BMPZ";
  const auto at = std::search(bytes.begin() + std::ptrdiff_t(m_image.size()), bytes.end(),
                              tag.begin(), tag.end());
  ASSERT_NE(at, bytes.end());
  const std::size_t record = std::size_t(at - bytes.begin()) + 8;
  for (std::size_t i = record + 6 + 2; i < record + 6 + 40; ++i) bytes[i] ^= 0x5A;
  saver_test::writeBytes(m_path, bytes, false);

  saver::SaverProject whole;
  saver::SaverProject lazy;
  ASSERT_TRUE(saver::loadSaverBlock(whole, m_path, std::uint32_t(m_image.size())));
  ASSERT_TRUE(saver::loadSaverBlock(lazy, m_path, std::uint32_t(m_image.size()),
                                    saver::MemberLoading::Lazy));
  saver::SaverPlayback a(whole);
  saver::SaverPlayback b(lazy);
  for (int tick = 0; tick < 25; ++tick) {
    a.compose();
    b.compose();
    ASSERT_TRUE(samePixels(a.picture(), b.picture())) << "frame " << a.currentFrame();
    a.advance(std::nullopt, [] { return 0; });
    b.advance(std::nullopt, [] { return 0; });
  }
  EXPECT_EQ(whole.engine.cast->GetMember(0), nullptr);
  EXPECT_EQ(lazy.engine.cast->GetMember(0), nullptr);
}

}  // namespace
