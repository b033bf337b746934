/*
 * Tests RecoveryWriter, which takes wishes (a write of given bytes, or a removal) and carries out
 * only the newest. finish waits for that wish and reports whether it worked, and destroying the
 * writer still carries out the last wish.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "studio/recovery/recovery_writer.h"
#include "studio/studio_fixture.h"

namespace {

namespace fs = std::filesystem;

// 1000 + n bytes, each equal to n, so both length and content tell which wish reached the disk.
std::vector<BYTE> numbered(int n) { return std::vector<BYTE>(std::size_t(1000 + n), BYTE(n)); }

// Fifty writes before one finish leave only numbered(49); a write followed by a removal ends with
// no file.
TEST(RecoveryWriter, TheNewestWishWinsWhateverTheOrderOfHandingOver) {
  const std::string dir = studio_test::scratchDir("RecoveryWriterNewest");
  const std::string copy = dir + "/own.tavrec";
  studio::RecoveryWriter writer(copy);
  for (int n = 0; n < 50; ++n) writer.write(numbered(n));
  ASSERT_TRUE(writer.finish());
  EXPECT_EQ(studio_test::readFile(copy), numbered(49));
  writer.write(numbered(7));
  writer.remove();
  ASSERT_TRUE(writer.finish());
  EXPECT_FALSE(fs::exists(copy));
  // Removing a copy that is not there is no failure.
  writer.remove();
  EXPECT_TRUE(writer.finish());
}

// One thread writes while this one removes, in no set order. The write after join is the newest
// wish, and the writer's destruction at the end of the block, with no finish call, still puts it
// on disk.
TEST(RecoveryWriter, HandingOverFromTwoThreadsAndEndingFinishesTheLastWish) {
  const std::string dir = studio_test::scratchDir("RecoveryWriterThreads");
  const std::string copy = dir + "/own.tavrec";
  {
    studio::RecoveryWriter writer(copy);
    std::thread other([&writer] {
      for (int n = 0; n < 20; ++n) writer.write(numbered(n));
    });
    for (int n = 0; n < 20; ++n) writer.remove();
    other.join();
    writer.write(numbered(99));
  }
  EXPECT_EQ(studio_test::readFile(copy), numbered(99));
}

// The copy's folder does not exist, so the write cannot be done: finish returns false and failed
// reports it.
TEST(RecoveryWriter, AFolderThatIsGoneMakesTheWriteFail) {
  const std::string dir = studio_test::scratchDir("RecoveryWriterGone");
  studio::RecoveryWriter writer(dir + "/missing/own.tavrec");
  writer.write(numbered(1));
  EXPECT_FALSE(writer.finish());
  EXPECT_TRUE(writer.failed());
}

}  // namespace
