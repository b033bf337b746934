// tavrin-tool install-saver: the programs list edited as text, and the
// command run against a home folder the test makes.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/codec/container.h"
#include "engine/render/tavengine.h"
#include "tools/commands.h"
#include "tools/saver_programs_list.h"

namespace {

namespace fs = std::filesystem;

// A list as XScreenSaver's own settings program writes it.
const char kSettings[] =
    "timeout:\t\t0:10:00\n"
    "programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze -root\t\t\t\t    \\n\\\n"
    "- GL: \t\t\t\tsuperquadrics -root\t\t\t    \\n\\\n"
    "\t\t\t\tdeco -root\t\t\t\t    \\n\n"
    "\n"
    "pointerHysteresis:\t10\n";

// The entries of the list, read the way XScreenSaver reads the value: lines
// joined at their trailing backslash, entries split at "\n".
std::vector<std::string> entries(const std::string& text) {
  const std::size_t start = text.find("programs:");
  if (start == std::string::npos) return {};
  std::string value;
  // 9 is the length of "programs:", so the value starts right after the colon.
  std::size_t at = start + 9;
  for (;;) {
    const std::size_t end = text.find('\n', at);
    std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // A trailing backslash joins the next line. The loop ends at a line without one or at the end
    // of the text.
    const bool more = !line.empty() && line.back() == '\\';
    if (more) line.pop_back();
    value += line;
    if (!more || end == std::string::npos) break;
    at = end + 1;
  }
  std::vector<std::string> out;
  std::size_t from = 0;
  for (;;) {
    // Entries are split at the two characters backslash and n, not at a newline, and only their
    // ends are trimmed. kSettings therefore gives maze -root, the GL entry with its inner tabs,
    // and deco -root.
    const std::size_t cut = value.find("\\n", from);
    std::string entry =
        value.substr(from, cut == std::string::npos ? std::string::npos : cut - from);
    const std::size_t a = entry.find_first_not_of(" \t");
    // An entry made only of spaces and tabs is dropped.
    if (a != std::string::npos)
      out.push_back(entry.substr(a, entry.find_last_not_of(" \t") - a + 1));
    if (cut == std::string::npos) break;
    from = cut + 2;
  }
  return out;
}

const tool::SaverProgram kOurs{"桜", "/home/u/.local/bin/sakura.scr"};
// The entry holds the quoted name, then the command, then --root.
const std::string kOursEntry = "\"桜\" /home/u/.local/bin/sakura.scr --root";

TEST(SaverProgramsList, AddsTheEntryFirstAndKeepsEveryOtherLine) {
  struct Case {
    const char* what;
    std::string before;
    std::vector<std::string> after;
  };
  // In every case our entry comes first and the old entries follow in order. The list may be laid
  // out as the settings program writes it, start on the programs line, be empty, be absent, or sit
  // in an empty file.
  const Case cases[] = {
      {"settings program layout",
       kSettings,
       {kOursEntry, "maze -root", "- GL: \t\t\t\tsuperquadrics -root", "deco -root"}},
      {"entries on the first line",
       "programs: maze -root \\n\\\n  deco -root\n",
       {kOursEntry, "maze -root", "deco -root"}},
      {"an empty list", "programs:\nlock: False\n", {kOursEntry}},
      {"no list at all", "lock: False\n", {kOursEntry}},
      {"no file yet", "", {kOursEntry}},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto after = tool::addSaverProgram(c.before, kOurs, error);
    // On failure the result is empty and error says why.
    ASSERT_TRUE(after) << c.what << ": " << error;
    EXPECT_EQ(entries(*after), c.after) << c.what << "\n" << *after;
    // Lines outside the list stay as they were.
    for (const char* kept :
         {"timeout:\t\t0:10:00\n", "pointerHysteresis:\t10\n", "lock: False\n"}) {
      if (c.before.find(kept) != std::string::npos) {
        EXPECT_NE(after->find(kept), std::string::npos) << c.what;
      }
    }
    // Installing again replaces the entry; removing gives back the list.
    const auto again = tool::addSaverProgram(*after, {"桜2", kOurs.command}, error);
    ASSERT_TRUE(again);
    auto expected = c.after;
    expected[0] = "\"桜2\" /home/u/.local/bin/sakura.scr --root";
    EXPECT_EQ(entries(*again), expected) << c.what;
    int removed = 0;
    // Removal matches by command, so the renamed entry is still found.
    const auto gone = tool::removeSaverProgram(*again, kOurs.command, removed, error);
    ASSERT_TRUE(gone);
    EXPECT_EQ(removed, 1) << c.what;
    EXPECT_EQ(entries(*gone), std::vector<std::string>(c.after.begin() + 1, c.after.end()))
        << c.what << "\n"
        << *gone;
  }
}

TEST(SaverProgramsList, RemovesAnEntryThatEndsTheList) {
  std::string text = std::string(kSettings);
  std::string error;
  int removed = 0;
  // deco is the last entry, and its line ends without a backslash. Removing it must still leave
  // the list and the lines after it readable.
  const auto gone = tool::removeSaverProgram(text, "deco", removed, error);
  ASSERT_TRUE(gone);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(entries(*gone),
            (std::vector<std::string>{"maze -root", "- GL: \t\t\t\tsuperquadrics -root"}));
  EXPECT_NE(gone->find("pointerHysteresis:\t10\n"), std::string::npos);
  // A command that only starts like another one is a different program.
  const auto kept = tool::removeSaverProgram(text, "maz", removed, error);
  ASSERT_TRUE(kept);
  EXPECT_EQ(removed, 0);
  // The text comes back unchanged.
  EXPECT_EQ(*kept, text);
}

TEST(SaverProgramsList, RefusesListsItCannotReadSafely) {
  // One list ends on a continuation with no line after it, and the other has two programs keys.
  for (const char* text : {"programs: maze -root \\n\\\n", "programs: a\nprograms: b\n"}) {
    std::string error;
    EXPECT_FALSE(tool::addSaverProgram(text, kOurs, error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

TEST(SaverProgramsList, QuotesPathsAndRefusesWhatNoEntryCanHold) {
  // A plain path stays as it is and a path with a space is single-quoted. A single quote or a
  // newline cannot be held, so those give an empty result.
  EXPECT_EQ(tool::shellWord("/home/u/.local/bin/a-b_c.scr"), "/home/u/.local/bin/a-b_c.scr");
  EXPECT_EQ(tool::shellWord("/home/my user/.local/bin/桜.scr"),
            "'/home/my user/.local/bin/桜.scr'");
  EXPECT_FALSE(tool::shellWord("/home/u/it's.scr"));
  EXPECT_FALSE(tool::shellWord("/home/u/a\nb"));
  // Names with spaces are accepted. A double quote, which would end the quoted name in the entry,
  // and an empty name are refused.
  EXPECT_TRUE(tool::validSaverName("桜 吹雪"));
  EXPECT_FALSE(tool::validSaverName("say \"hi\""));
  EXPECT_FALSE(tool::validSaverName(""));
}

class InstallSaverCommand : public testing::Test {
protected:
  void SetUp() override {
    // HOME points at a fresh folder, so the command writes its settings and installed copy there.
    // TearDown puts the old value back.
    m_home =
        fs::temp_directory_path() / ("tavrin-home-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_home);
    const char* home = std::getenv("HOME");
    m_oldHome = home ? home : "";
    ::setenv("HOME", m_home.c_str(), 1);
    // A saver: some program bytes, then a data block.
    m_saver = m_home / "桜吹雪.scr";
    CTavEngine engine;
    CTavEngine config;
    CFile file;
    ASSERT_TRUE(file.Open(m_saver.string(), CFile::modeCreate | CFile::modeWrite));
    // The saver file is 3000 bytes of 0x7F followed by the data block that writeScreenSaver
    // writes.
    const std::vector<BYTE> runtime(3000, 0x7F);
    ASSERT_TRUE(codec::writeScreenSaver(engine, *engine.settings, *config.cast, runtime, file));
  }
  void TearDown() override {
    ::setenv("HOME", m_oldHome.c_str(), 1);
    fs::remove_all(m_home);
  }

  int run(std::vector<std::string> words) {
    std::ostringstream out;
    std::ostringstream err;
    // Every call runs the install-saver command, so the words are only its arguments.
    words.insert(words.begin(), "install-saver");
    const int code = tool::runTool(words, out, err);
    m_err = err.str();
    return code;
  }
  std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path m_home;
  fs::path m_saver;
  std::string m_oldHome;
  std::string m_err;
};

TEST_F(InstallSaverCommand, InstallsKeepsABackupAndRemovesAgain) {
  const fs::path settings = m_home / ".xscreensaver";
  { std::ofstream(settings) << kSettings; }
  ASSERT_EQ(run({m_saver.string(), "--name", "桜吹雪"}), 0) << m_err;

  // The saver is copied into .local/bin under the given name.
  const fs::path installed = m_home / ".local/bin/桜吹雪.scr";
  ASSERT_TRUE(fs::exists(installed));
  EXPECT_EQ(read(installed), read(m_saver));
  struct stat info {};
  ASSERT_EQ(::stat(installed.c_str(), &info), 0);
  // The copy must be runnable, with mode 0755.
  EXPECT_EQ(info.st_mode & 0777, 0755u);
  // The settings file as it was before the edit is kept as .xscreensaver.bak.
  EXPECT_EQ(read(m_home / ".xscreensaver.bak"), kSettings);
  const auto list = entries(read(settings));
  // The four entries are ours plus the three already in kSettings. The installed path appears in
  // single quotes.
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0], "\"桜吹雪\" '" + installed.string() + "' --root");

  // Removing deletes the copy and its entry and leaves the other entries as they were. A second
  // removal finds nothing and fails.
  ASSERT_EQ(run({m_saver.string(), "--remove"}), 0) << m_err;
  EXPECT_FALSE(fs::exists(installed));
  EXPECT_EQ(entries(read(settings)), entries(kSettings));
  EXPECT_NE(run({m_saver.string(), "--remove"}), 0);
}

TEST_F(InstallSaverCommand, RefusesBadInputAndLeavesFilesAlone) {
  const fs::path settings = m_home / ".xscreensaver";
  const std::string broken = "programs: maze -root \\n\\\n";
  { std::ofstream(settings) << broken; }
  // With a list it cannot read, the command fails with 1, leaves the settings file as it was and
  // does not copy the saver.
  EXPECT_EQ(run({m_saver.string()}), 1);
  EXPECT_NE(m_err.find("left untouched"), std::string::npos) << m_err;
  EXPECT_EQ(read(settings), broken);
  EXPECT_FALSE(fs::exists(m_home / ".local/bin/桜吹雪.scr"));

  const fs::path notSaver = m_home / "notes.txt";
  { std::ofstream(notSaver) << "hello"; }
  // A file without a saver's data block is refused with 1. A name with a double quote, and no
  // arguments at all, are usage errors with 2.
  EXPECT_EQ(run({notSaver.string()}), 1);
  EXPECT_EQ(run({m_saver.string(), "--name", "a\"b"}), 2);
  EXPECT_EQ(run({}), 2);
  EXPECT_EQ(read(settings), broken);
}

}  // namespace
