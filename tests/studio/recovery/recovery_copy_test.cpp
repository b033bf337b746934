/*
 * Tests the recovery copy format. recoveryCopyBytes puts a header holding the project path and a
 * time in front of the project bytes. parseRecoveryHeader either reads that header back and
 * reports where the project starts, or refuses the bytes.
 */
#include <gtest/gtest.h>

#include "studio/recovery/recovery_copy.h"

namespace {

std::vector<BYTE> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The project holds a blank line like the one that ends the header, and the path is non-ASCII or
// empty. Each round trip must still return the path, the time and, from start on, exactly the
// project.
TEST(RecoveryCopy, TheHeaderNamesTheProjectAndTimeAndThenComesTheProject) {
  const std::vector<BYTE> project = bytesOf("VODA_P20 and the rest\n\n of the project");
  for (const std::string& path : {std::string("/home/ユーザー/作品/春.nap"), std::string()}) {
    const auto bytes = studio::recoveryCopyBytes({path, 1765000000}, project);
    studio::RecoveryCopyHeader header;
    std::size_t start = 0;
    ASSERT_TRUE(studio::parseRecoveryHeader(bytes.data(), bytes.size(), &header, &start)) << path;
    EXPECT_EQ(header.projectPath, path);
    EXPECT_EQ(header.madeAt, 1765000000);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + std::ptrdiff_t(start), bytes.end()), project);
  }
}

// A newline in the path would break the header's lines, so the path is dropped and the copy reads
// as untitled, with the project still right after the header.
TEST(RecoveryCopy, APathTheHeaderCannotCarryMakesTheCopyUntitled) {
  const auto bytes = studio::recoveryCopyBytes({"/a/b\nc.nap", 5}, bytesOf("P"));
  studio::RecoveryCopyHeader header;
  std::size_t start = 0;
  ASSERT_TRUE(studio::parseRecoveryHeader(bytes.data(), bytes.size(), &header, &start));
  EXPECT_EQ(header.projectPath, "");
  EXPECT_EQ(bytes[start], 'P');
}

// Each case breaks one rule the parser keeps: the version on the first line, an absolute path
// without control characters, a time that is non-negative and fits, exactly path then time, and an
// end to the header. A path of 9000 characters is refused as well.
TEST(RecoveryCopy, AnythingButAWholeHeaderIsRefused) {
  // In the "a project" case, the std::string made from the literal stops at its first null
  // character, so only the eight letters are parsed.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"a project", "VODA_P20\0\0\0\0"},
      {"cut short", "TAVRIN RECOVERY 1\npath=/a.nap\ntime=12"},
      {"other version", "TAVRIN RECOVERY 2\npath=/a.nap\ntime=12\n\nP"},
      {"relative path", "TAVRIN RECOVERY 1\npath=a.nap\ntime=12\n\nP"},
      {"control character", "TAVRIN RECOVERY 1\npath=/a\x01.nap\ntime=12\n\nP"},
      {"negative time", "TAVRIN RECOVERY 1\npath=/a.nap\ntime=-12\n\nP"},
      {"huge time", "TAVRIN RECOVERY 1\npath=/a.nap\ntime=99999999999999999999\n\nP"},
      {"keys swapped", "TAVRIN RECOVERY 1\ntime=12\npath=/a.nap\n\nP"},
      {"extra key", "TAVRIN RECOVERY 1\npath=/a.nap\ntime=12\nmore=1\n\nP"},
      {"no end", "TAVRIN RECOVERY 1\npath=/" + std::string(9000, 'x') + "\ntime=1\n\nP"},
  };
  for (const auto& c : cases) {
    const auto bytes = bytesOf(c.text);
    studio::RecoveryCopyHeader header;
    std::size_t start = 0;
    EXPECT_FALSE(studio::parseRecoveryHeader(bytes.data(), bytes.size(), &header, &start))
        << c.name;
  }
}

}  // namespace
