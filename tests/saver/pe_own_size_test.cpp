// The Windows runtime's own-size record: found in its resources, patched to
// the image's length, and never read past the bytes of a damaged image.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "saver/own_image.h"

namespace {

std::vector<BYTE> windowsImage() {
  std::ifstream in(TAVRIN_WINDOWS_RUNTIME_IMAGE, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::uint32_t recordAt(const std::vector<BYTE>& image, std::int64_t at) {
  const auto* p = image.data() + at;
  return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}

TEST(PeOwnSizeTest, TheEmbeddedWindowsRuntimeCarriesItsOwnLength) {
  const std::vector<BYTE> image = windowsImage();
  if (image.empty()) GTEST_SKIP() << "built without the Windows runtime";
  const std::int64_t at = saver::peOwnSizeRecordOffset(image);
  ASSERT_GT(at, 0);
  EXPECT_EQ(recordAt(image, at), image.size());
  EXPECT_EQ(recordAt(image, at + 4), 0u);
  // Patching again writes the same length.
  std::vector<BYTE> copy = image;
  copy.resize(copy.size() + 100, 0);
  ASSERT_TRUE(saver::patchOwnSize(copy));
  EXPECT_EQ(recordAt(copy, at), copy.size());
}

TEST(PeOwnSizeTest, DamagedImagesHaveNoRecord) {
  const std::vector<BYTE> image = windowsImage();
  if (image.empty()) GTEST_SKIP() << "built without the Windows runtime";
  const std::int64_t at = saver::peOwnSizeRecordOffset(image);
  ASSERT_GT(at, 0);
  // Cut anywhere before the record's end, the record is gone or still whole.
  for (std::size_t length : {std::size_t(0), std::size_t(2), std::size_t(64), std::size_t(300),
                             std::size_t(1024), std::size_t(at), std::size_t(at + 7)}) {
    const std::vector<BYTE> cut(image.begin(), image.begin() + long(length));
    const std::int64_t found = saver::peOwnSizeRecordOffset(cut);
    EXPECT_TRUE(found == -1 || found + 8 <= std::int64_t(cut.size())) << length;
  }
  // Wrong signatures and a resource directory pointing past the end.
  std::vector<BYTE> noPe = image;
  noPe[0] = 'X';
  EXPECT_EQ(saver::peOwnSizeRecordOffset(noPe), -1);
  std::vector<BYTE> wild = image;
  const std::uint32_t peAt = wild[0x3C] | wild[0x3D] << 8;
  // The resource directory's address (PE32+ data directory 2).
  for (int i = 0; i < 4; ++i) wild[peAt + 24 + 112 + 16 + i] = 0xFF;
  EXPECT_EQ(saver::peOwnSizeRecordOffset(wild), -1);
  EXPECT_EQ(saver::peOwnSizeRecordOffset(std::vector<BYTE>(4096, 0xFF)), -1);
}

}  // namespace
