/*
 * Tests loading a project block written after a runtime image, and finding the runtime's own size
 * record. The fixture builds a 320 x 200 project at speed 3 with one member, one cell and one
 * label, and each test writes it with saverFileBytes into its own temporary file, which TearDown
 * removes. loadSaverBlock is given the image size as the block's offset in the file. On success it
 * fills settings, score and links; on any mismatch the project stays empty at 640 x 480 and its
 * links are cleared.
 */
#include "saver/saver_project.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "engine/render/frame_period.h"
#include "engine/render/render_fixture.h"
#include "saver/own_image.h"
#include "saver_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace render_test;

class SaverBlockTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id and the test name keep parallel runs and the tests of one run from writing
    // the same file.
    m_path = (fs::temp_directory_path() /
              ("saver-block-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                 .string();
    CTavEngine& engine = m_source.engine;
    engine.settings->width = 320;
    engine.settings->height = 200;
    engine.settings->speed = 3;
    putMember(*engine.cast, 0, makePicture(8, 8, 0x123456));
    // The only cell sits at frame 7, so 7 is the last used frame that the first test reads back.
    storeCell(*engine.score, 2, cellOf(1, 7, 40, 40, 8, 8));
    saver_test::setLabel(*engine.score, 7, "L");
  }
  void TearDown() override { fs::remove(m_path); }

  saver::SaverProject m_source;
  std::string m_path;
};

TEST_F(SaverBlockTest, FindsTheBlockBehindARuntimeImageOfAnySize) {
  const std::vector<BYTE> image(12345, 0xCC);
  saver_test::writeBytes(
      m_path, saver_test::saverFileBytes(m_source.engine, image, {"https://a.example"}), false);
  saver::SaverProject loaded;
  // The block starts right after the 12345 image bytes, so that count is the offset to pass.
  ASSERT_TRUE(saver::loadSaverBlock(loaded, m_path, std::uint32_t(image.size())));
  EXPECT_EQ(loaded.engine.settings->width, 320);
  EXPECT_EQ(loaded.engine.settings->height, 200);
  // The stored speed of 3 is checked through its frame period of 99 ms, not as the raw value.
  EXPECT_EQ(framePeriodMs(loaded.engine.settings->speed), 99);
  EXPECT_EQ(loaded.engine.score->GetUsedFrame(0), 7u);
  EXPECT_EQ(loaded.links, std::vector<std::string>{"https://a.example"});
}

TEST_F(SaverBlockTest, WrongMagicOrOffsetLeavesAnEmptyProjectAtTheDefaultStage) {
  const std::vector<BYTE> image(100, 0);
  std::vector<BYTE> bytes = saver_test::saverFileBytes(m_source.engine, image);
  struct Case {
    const char* name;
    std::uint32_t offset;
    bool corruptMagic;
  };
  for (const Case& c :
       {Case{"image size off by one", 101, false}, Case{"unpatched (size 0)", 0, false},
        Case{"past the end", 1u << 30, false}, Case{"damaged magic", 100, true}}) {
    SCOPED_TRACE(c.name);
    std::vector<BYTE> file = bytes;
    // File byte 107 is the eighth byte of the block's header, before the length field that
    // saverFileBytes writes at image size + 8.
    if (c.corruptMagic) file[100 + 7] = '0';
    saver_test::writeBytes(m_path, file, false);
    saver::SaverProject loaded;
    // A link set beforehand shows that a failed load clears the list.
    loaded.links = {"stale"};
    EXPECT_FALSE(saver::loadSaverBlock(loaded, m_path, c.offset));
    EXPECT_EQ(loaded.engine.settings->width, 640);
    EXPECT_EQ(loaded.engine.settings->height, 480);
    EXPECT_EQ(loaded.engine.score->GetUsedFrame(0), 0u);
    EXPECT_TRUE(loaded.links.empty());
  }
}

TEST_F(SaverBlockTest, AStageNoPictureCanHoldIsRefused) {
  // Widths of 0, -5 and 40000 are all refused, and the 640 default remains.
  for (int width : {0, -5, 40000}) {
    m_source.engine.settings->width = width;
    saver_test::writeBytes(m_path, saver_test::saverFileBytes(m_source.engine, {1, 2, 3}), false);
    saver::SaverProject loaded;
    EXPECT_FALSE(saver::loadSaverBlock(loaded, m_path, 3)) << width;
    EXPECT_EQ(loaded.engine.settings->width, 640);
  }
}

TEST(OwnImageTest, TheRecordIsFoundAndPatchedInTheLinkedRuntime) {
  std::vector<BYTE> image = saver_test::readBytes(TAVRIN_BIN_DIR "/tavrin_screensaver");
  const std::int64_t at = saver::ownSizeRecordOffset(image);
  ASSERT_GT(at, 0);
  ASSERT_TRUE(saver::patchOwnSize(image));
  // zero starts at 1, so reading 0 shows the second word was really written as zero.
  std::uint32_t size = 0, zero = 1;
  std::memcpy(&size, image.data() + at, 4);
  std::memcpy(&zero, image.data() + at + 4, 4);
  EXPECT_EQ(size, image.size());
  EXPECT_EQ(zero, 0u);
  // The embedded runtime carries its own size.
  const std::vector<BYTE> embedded = saver_test::readBytes(TAVRIN_RUNTIME_IMAGE);
  // The embedded image is checked without patching, so its record already holds its own size.
  const std::int64_t embeddedAt = saver::ownSizeRecordOffset(embedded);
  ASSERT_GT(embeddedAt, 0);
  std::memcpy(&size, embedded.data() + embeddedAt, 4);
  EXPECT_EQ(size, embedded.size());

  std::vector<BYTE> notElf(64, 0x7F);
  EXPECT_EQ(saver::ownSizeRecordOffset(notElf), -1);
  EXPECT_FALSE(saver::patchOwnSize(notElf));
  // With only the first 4096 bytes, the record is not found.
  std::vector<BYTE> truncated(image.begin(), image.begin() + 4096);
  EXPECT_EQ(saver::ownSizeRecordOffset(truncated), -1);
}

}  // namespace
