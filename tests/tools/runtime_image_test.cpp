// The runtime image the authoring program and the tool embed, and the
// exported screen-saver file written from it.

#include "saver/embed/runtime_image.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/cast/memberdata.h"
#include "engine/render/tavengine.h"

namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RuntimeImageTest, IsTheRuntimeWithItsOwnSizeInside) {
  const std::vector<unsigned char>& image = runtimeImage();
  ASSERT_GT(image.size(), 4096u);
  EXPECT_EQ(std::memcmp(image.data(),
                        "\x7f"
                        "ELF",
                        4),
            0);
  // The own-size record: the image length as a u32 and four zero bytes, once.
  const std::uint32_t size = std::uint32_t(image.size());
  unsigned char record[8] = {};
  std::memcpy(record, &size, 4);
  EXPECT_NE(std::search(image.begin(), image.end(), record, record + 8), image.end());
}

TEST(RuntimeImageTest, ExportWritesAnExecutableRuntimeFollowedByTheBlock) {
  const fs::path folder = fs::temp_directory_path() / ("export-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path target = folder / "セーバー.scr";
  std::ofstream(target) << "previous";

  CTavEngine engine;
  engine.settings->width = 200;
  engine.settings->height = 100;
  memberdata configCast;
  std::string error;
  ASSERT_TRUE(
      exportScreenSaverFile(target.string(), engine, *engine.settings, configCast, {}, &error))
      << error;
  const std::vector<unsigned char> bytes = fileBytes(target);
  const std::vector<unsigned char>& image = runtimeImage();
  ASSERT_GT(bytes.size(), image.size() + 12);
  EXPECT_TRUE(std::equal(image.begin(), image.end(), bytes.begin()));
  EXPECT_EQ(std::memcmp(bytes.data() + image.size(), "VODA_S21", 8), 0);
  struct stat st;
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);

  // The block reads back from behind the image.
  CFile file;
  ASSERT_TRUE(file.Open(target.string(), CFile::modeRead));
  file.Seek(std::int64_t(image.size()), CFile::begin);
  CTavEngine loaded;
  codec::ReadOptions options;
  options.kind = codec::ContainerKind::ScreenSaver;
  EXPECT_EQ(codec::readContainer(loaded, file, options), codec::ReadOutcome::Loaded);
  EXPECT_EQ(loaded.settings->width, 200);

  // A folder that does not exist: a reason, and nothing written.
  error.clear();
  EXPECT_FALSE(exportScreenSaverFile((folder / "missing" / "x.scr").string(), engine,
                                     *engine.settings, configCast, {}, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fs::exists(folder / "missing"));
  fs::remove_all(folder);
}

}  // namespace
