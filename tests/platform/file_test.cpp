/*
 * Tests the disk file wrapper CFile, the in-memory CMemFile and the SafeSaveFile writer against
 * the real filesystem. The FileTest fixture makes a fresh folder per test with mkdtemp and removes
 * it afterwards, so folder listings see only what that test created. One routine, checkSeeks, runs
 * the same writes, seeks and reads on a disk file and on a memory file, so both must agree. The
 * safe-save tests check that the target keeps its old bytes until commit succeeds, that no
 * temporary is left behind whatever the outcome, and that permissions carry over.
 */
#include "platform/file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FileTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp rewrites the trailing XXXXXX in place, so the pattern is copied into a writable,
    // NUL-terminated buffer and the finished name is read back from it.
    std::string pattern = (fs::temp_directory_path() / "tavrin_file_XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // A null return means no folder was made, and the test stops here.
    ASSERT_NE(::mkdtemp(buffer.data()), nullptr);
    m_dir = buffer.data();
  }
  // remove_all deletes everything the test left, including a stray temporary, so later tests start
  // from an empty folder.
  void TearDown() override { fs::remove_all(m_dir); }

  std::string path(const std::string& name) const { return (m_dir / name).string(); }

  // Reads the file with the standard streams rather than CFile, so what CFile wrote is checked by
  // an independent reader; a missing file gives an empty vector.
  static std::vector<BYTE> contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void writeContents(const std::string& file, const std::vector<BYTE>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // Names come back in directory order, which is not fixed, so tests compare only against
  // one-entry lists or pick entries by name.
  std::vector<std::string> folderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_dir))
      names.push_back(entry.path().filename());
    return names;
  }

  // Set once in SetUp and shared by path, folderEntries and TearDown.
  fs::path m_dir;
};

// The i / 256 term shifts each 256-byte block, so blocks differ: byte 0 is 0 but byte 256 is
// BYTE(1792 + 1) = 1, and a chunk written at the wrong offset is caught.
std::vector<BYTE> pattern(std::size_t size) {
  std::vector<BYTE> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = BYTE(i * 7 + i / 256);
  return bytes;
}

TEST_F(FileTest, WritesAndReadsBackUnderAJapaneseName) {
  const std::string name = path("音声データ・テスト.bin");
  const std::vector<BYTE> data = pattern(100000);
  {
    // The inner scope destroys the writer before the file is read back by contents().
    CFile file;
    ASSERT_TRUE(file.Open(name, CFile::modeCreate | CFile::modeWrite));
    EXPECT_TRUE(file.Write(data.data(), UINT(data.size())));
    EXPECT_EQ(file.GetLength(), std::int64_t(data.size()));
    EXPECT_FALSE(file.failed());
  }
  EXPECT_EQ(contents(name), data);

  CFile file;
  ASSERT_TRUE(file.Open(name, CFile::modeRead));
  EXPECT_EQ(file.path(), name);
  std::vector<BYTE> back(data.size());
  EXPECT_EQ(file.Read(back.data(), UINT(back.size())), data.size());
  EXPECT_EQ(back, data);
}

// A failed Open leaves a usable object: failed() reports it, and Read returns 0 and Write false
// rather than acting on a file that is not open.
TEST_F(FileTest, OpeningAMissingFileFails) {
  CFile file;
  EXPECT_FALSE(file.Open(path("missing.bin"), CFile::modeRead));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_TRUE(file.failed());
  BYTE byte = 0;
  EXPECT_EQ(file.Read(&byte, 1), 0u);
  EXPECT_FALSE(file.Write(&byte, 1));
}

// modeCreate truncates the existing 50-byte file to zero length even with modeReadWrite.
TEST_F(FileTest, CreateTruncatesAnExistingFile) {
  const std::string name = path("short.bin");
  writeContents(name, pattern(50));
  CFile file;
  ASSERT_TRUE(file.Open(name, CFile::modeCreate | CFile::modeReadWrite));
  EXPECT_EQ(file.GetLength(), 0);
}

// The same seeks and reads on a disk file and a memory file.
void checkSeeks(CFile& file) {
  // Takes a CFile reference so the same sequence runs on a disk file and on a CMemFile; it expects
  // an empty file at position 0.
  const std::vector<BYTE> data = pattern(64);
  ASSERT_TRUE(file.Write(data.data(), UINT(data.size())));
  EXPECT_EQ(file.GetPosition(), 64);
  EXPECT_EQ(file.GetLength(), 64);

  struct Case {
    std::int64_t offset;
    CFile::SeekPosition from;
    std::int64_t expected;
  };
  // Each case starts from where the previous left off: 10 from begin, +5 gives 15, -3 gives 12;
  // against length 64, -4 from end gives 60, 0 gives 64, -64 gives 0; 100 from begin lands past
  // the end without error.
  const Case cases[] = {
      {10, CFile::begin, 10},   {5, CFile::current, 15}, {-3, CFile::current, 12},
      {-4, CFile::end, 60},     {0, CFile::end, 64},     {-64, CFile::end, 0},
      {100, CFile::begin, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(file.Seek(c.offset, c.from), c.expected) << c.offset << " from " << c.from;
    EXPECT_EQ(file.GetPosition(), c.expected);
  }
  // Before the start: refused, the position stays.
  EXPECT_EQ(file.Seek(20, CFile::begin), 20);
  // A target before byte 0 makes Seek return -1 and leaves the position at 20; -21 from 20 and -65
  // from the end of 64 both reach -1.
  EXPECT_EQ(file.Seek(-21, CFile::current), -1);
  EXPECT_EQ(file.Seek(-65, CFile::end), -1);
  EXPECT_EQ(file.GetPosition(), 20);

  BYTE four[4] = {};
  ASSERT_EQ(file.Read(four, 4), 4u);
  EXPECT_EQ(std::vector<BYTE>(four, four + 4),
            std::vector<BYTE>(data.begin() + 20, data.begin() + 24));

  // Reading past the end gives what is there, then nothing.
  EXPECT_EQ(file.Seek(-2, CFile::end), 62);
  // From 62 an 8-byte read gets only the 2 bytes left; the next read at 64, and one at 74 past the
  // end, both return 0.
  BYTE tail[8] = {};
  EXPECT_EQ(file.Read(tail, 8), 2u);
  EXPECT_EQ(tail[0], data[62]);
  EXPECT_EQ(tail[1], data[63]);
  EXPECT_EQ(file.Read(tail, 8), 0u);
  EXPECT_EQ(file.Seek(10, CFile::end), 74);
  EXPECT_EQ(file.Read(tail, 8), 0u);

  // Writing after a seek past the end leaves a zero-filled gap.
  const BYTE mark[2] = {0xAB, 0xCD};
  // The position is 74, so writing 2 bytes makes the length 76 and fills 64 to 73 with zeros;
  // reading 12 bytes from 64 gives ten zeros then the mark.
  EXPECT_TRUE(file.Write(mark, 2));
  EXPECT_EQ(file.GetLength(), 76);
  EXPECT_EQ(file.Seek(64, CFile::begin), 64);
  BYTE gap[12] = {};
  ASSERT_EQ(file.Read(gap, 12), 12u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(gap[i], 0) << i;
  EXPECT_EQ(gap[10], 0xAB);
  EXPECT_EQ(gap[11], 0xCD);

  // Back-patching in the middle keeps the length.
  EXPECT_EQ(file.SeekToBegin(), 0);
  // Overwriting bytes 0 and 1 leaves the length at 76; writing inside the file never truncates it.
  EXPECT_TRUE(file.Write(mark, 2));
  EXPECT_EQ(file.GetLength(), 76);
  EXPECT_EQ(file.SeekToEnd(), 76);
  EXPECT_FALSE(file.failed());
}

TEST_F(FileTest, DiskFileSeeksAndReadsPastTheEnd) {
  CFile file;
  ASSERT_TRUE(file.Open(path("seek.bin"), CFile::modeCreate | CFile::modeReadWrite));
  checkSeeks(file);
}

TEST(MemFileTest, SeeksAndReadsPastTheEnd) {
  CMemFile file;
  checkSeeks(file);
}

// The file starts with the 10 given bytes at position 0, grows to 5010 when written at its end,
// and Detach hands over every byte and leaves it empty at position 0.
TEST(MemFileTest, GrowsFromGivenBytesAndDetaches) {
  const std::vector<BYTE> start = pattern(10);
  CMemFile file(start.data(), start.size());
  EXPECT_EQ(file.GetLength(), 10);
  EXPECT_EQ(file.GetPosition(), 0);
  EXPECT_EQ(file.SeekToEnd(), 10);
  const std::vector<BYTE> more = pattern(5000);
  EXPECT_TRUE(file.Write(more.data(), UINT(more.size())));
  EXPECT_EQ(file.GetLength(), 5010);

  std::vector<BYTE> bytes = file.Detach();
  ASSERT_EQ(bytes.size(), 5010u);
  EXPECT_TRUE(std::equal(start.begin(), start.end(), bytes.begin()));
  EXPECT_TRUE(std::equal(more.begin(), more.end(), bytes.begin() + 10));
  EXPECT_EQ(file.GetLength(), 0);
  EXPECT_EQ(file.GetPosition(), 0);
}

// The target exists with mode 0640 beforehand; after commit it holds the new 3000 bytes, is the
// folder's only entry and still has mode 0640.
TEST_F(FileTest, SafeSaveReplacesTheTargetOnCommit) {
  const std::string target = path("プロジェクト.nap");
  writeContents(target, pattern(30));
  ::chmod(target.c_str(), 0640);
  const std::vector<BYTE> data = pattern(3000);
  {
    // While open, the folder holds the target plus exactly one temporary named a dot, the target
    // name, a dot and something ending in .tmp, and the target still has its old 30 bytes.
    SafeSaveFile save(target);
    ASSERT_TRUE(save.open());
    // The temporary sits beside the target, hidden, and the target is untouched.
    std::vector<std::string> names = folderEntries();
    ASSERT_EQ(names.size(), 2u);
    // With directory order unfixed, the temporary is whichever of the two names is not the target.
    std::string temporary = names[0] == "プロジェクト.nap" ? names[1] : names[0];
    // rfind from position 0 can only match at the start, so a result of 0 means the name begins
    // with the prefix.
    EXPECT_EQ(temporary.rfind(".プロジェクト.nap.", 0), 0u) << temporary;
    EXPECT_EQ(temporary.substr(temporary.size() - 4), ".tmp");
    EXPECT_TRUE(save.file().Write(data.data(), UINT(data.size())));
    EXPECT_EQ(contents(target), pattern(30));
    EXPECT_TRUE(save.commit()) << save.error();
  }
  EXPECT_EQ(contents(target), data);
  EXPECT_EQ(folderEntries().size(), 1u);
  struct stat st;
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// With no existing target, commit creates it; the 0044 mask requires group or other read
// permission, so the owner-only mode of a temporary is not kept.
TEST_F(FileTest, SafeSaveCreatesANewFile) {
  const std::string target = path("new.nap");
  const std::vector<BYTE> data = pattern(10);
  SafeSaveFile save(target);
  ASSERT_TRUE(save.open());
  EXPECT_TRUE(save.file().Write(data.data(), UINT(data.size())));
  EXPECT_TRUE(save.commit());
  EXPECT_EQ(contents(target), data);
  struct stat st;
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // Not the private mode of a temporary file.
  EXPECT_NE(st.st_mode & 0044, 0u);
}

// Destroying a SafeSaveFile without commit removes the temporary and leaves the old 40-byte
// target.
TEST_F(FileTest, UncommittedSaveLeavesTheOldFile) {
  const std::string target = path("keep.nap");
  writeContents(target, pattern(40));
  {
    SafeSaveFile save(target);
    ASSERT_TRUE(save.open());
    const std::vector<BYTE> data = pattern(400);
    EXPECT_TRUE(save.file().Write(data.data(), UINT(data.size())));
  }
  EXPECT_EQ(contents(target), pattern(40));
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"keep.nap"});
}

// Closing the descriptor underneath the save makes Write fail; commit must then refuse, set an
// error and remove the temporary.
TEST_F(FileTest, SaveOnAClosedDescriptorFailsAndKeepsTheOldFile) {
  const std::string target = path("closed.nap");
  writeContents(target, pattern(40));
  SafeSaveFile save(target);
  ASSERT_TRUE(save.open());
  save.file().Close();
  const BYTE byte = 1;
  EXPECT_FALSE(save.file().Write(&byte, 1));
  EXPECT_FALSE(save.commit());
  EXPECT_FALSE(save.error().empty());
  EXPECT_EQ(contents(target), pattern(40));
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"closed.nap"});
}

TEST_F(FileTest, SaveThatRunsOutOfSpaceKeepsTheOldFile) {
  const std::string target = path("full.nap");
  writeContents(target, pattern(40));
  SafeSaveFile save(target);
  ASSERT_TRUE(save.open());

  // A file size limit makes the disk "full" after 1000 bytes.
  struct rlimit previous;
  // RLIMIT_FSIZE at 1000 makes writes beyond 1000 bytes fail; ignoring SIGXFSZ turns that into an
  // error from the write rather than a signal that ends the process.
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = previous;
  limited.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  const std::vector<BYTE> data = pattern(5000);
  // The result is kept so the old limit and handler are restored right after the write, before any
  // check runs.
  bool written = save.file().Write(data.data(), UINT(data.size()));
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);

  // The failed write leaves failed() set and commit refuses, so the partial temporary neither
  // replaces the 40-byte target nor stays in the folder.
  EXPECT_FALSE(written);
  EXPECT_TRUE(save.file().failed());
  EXPECT_FALSE(save.commit());
  EXPECT_EQ(contents(target), pattern(40));
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"full.nap"});
}

// open fails when the folder is missing and sets error text; a commit after a failed open also
// returns false.
TEST_F(FileTest, SaveIntoAMissingFolderFailsCleanly) {
  SafeSaveFile save(path("no such folder/x.nap"));
  EXPECT_FALSE(save.open());
  EXPECT_FALSE(save.error().empty());
  EXPECT_FALSE(save.commit());
}

}  // namespace
