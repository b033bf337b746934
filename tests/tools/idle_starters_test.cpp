// What install-saver --idle writes: swayidle's timeout lines and the
// autostart entries for xss-lock, edited as text.

#include "tools/idle_starters.h"

#include <gtest/gtest.h>

namespace {

// The path needs no quoting, so it can go into the generated lines as it is.
const std::string kProgram = "/home/u/.local/bin/sakura.scr";

TEST(IdleStarters, SwayidleLineIsAddedOnceAndRemovedWithoutTouchingOthers) {
  const std::string others =
      "# my idle settings\n"
      "timeout 300 'swaylock -f'\n"
      "timeout 60 '/home/u/.local/bin/other.scr /s'\n";
  // Minutes are written as seconds, so 10 gives timeout 600 and 3 gives 180. Only the line that
  // runs this program is replaced; other.scr's line stays.
  const std::string added = tool::addSwayidleTimeout(others, kProgram, 10);
  EXPECT_EQ(added, others + "timeout 600 '" + kProgram + " /s'\n");
  // Installing again with other minutes replaces the line.
  const std::string again = tool::addSwayidleTimeout(added, kProgram, 3);
  EXPECT_EQ(again, others + "timeout 180 '" + kProgram + " /s'\n");
  int removed = -1;
  // The count of removed lines comes back through the last argument. With no matching line the
  // text is unchanged and the count is 0.
  EXPECT_EQ(tool::removeSwayidleTimeout(again, kProgram, removed), others);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(tool::removeSwayidleTimeout(others, kProgram, removed), others);
  EXPECT_EQ(removed, 0);
  // A file without a last newline keeps its lines.
  EXPECT_EQ(tool::addSwayidleTimeout("timeout 5 'x'", kProgram, 1),
            "timeout 5 'x'\ntimeout 60 '" + kProgram + " /s'\n");
}

TEST(IdleStarters, AutostartEntriesRunXssLockWithTheSaverAndSetTheIdleTime) {
  EXPECT_NE(tool::xssLockEntry(kProgram).find("\nExec=xss-lock -- " + kProgram + " /s\n"),
            std::string::npos);
  // The 7 minutes reach xset as 420 seconds, while the idle-watch entry takes its 12 minutes
  // unconverted.
  EXPECT_NE(tool::idleTimeEntry(7).find("\nExec=xset s 420\n"), std::string::npos);
  // rfind at position 0 checks that the entry starts with the header.
  EXPECT_EQ(tool::xssLockEntry(kProgram).rfind("[Desktop Entry]\n", 0), 0u);
  EXPECT_NE(tool::idleWatchEntry(kProgram, 12).find("\nExec=" + kProgram + " --idle-watch 12\n"),
            std::string::npos);
}

// Letters outside ASCII and the characters - _ . + are accepted. Spaces, quotes, $, ;, a backtick
// and the empty path are refused.
TEST(IdleStarters, OnlyPathsThatNeedNoQuotingAreAccepted) {
  struct Case {
    const char* path;
    bool plain;
  };
  const Case cases[] = {{"/home/u/.local/bin/sakura.scr", true},
                        {"/home/u/.local/bin/桜-2_v1.0+x.scr", true},
                        {"/home/u/my saver.scr", false},
                        {"/home/u/$(reboot).scr", false},
                        {"/home/u/a'b.scr", false},
                        {"/home/u/a\"b.scr", false},
                        {"/home/u/a;b.scr", false},
                        {"/home/u/a`b`.scr", false},
                        {"", false}};
  for (const Case& c : cases) EXPECT_EQ(tool::plainPath(c.path), c.plain) << c.path;
}

TEST(IdleStarters, FormsAreNamed) {
  EXPECT_EQ(tool::idleFormNamed("swayidle"), tool::IdleForm::Swayidle);
  EXPECT_EQ(tool::idleFormNamed("xss-lock"), tool::IdleForm::XssLock);
  EXPECT_EQ(tool::idleFormNamed("desktop"), tool::IdleForm::Desktop);
  // An unknown name yields an empty result.
  EXPECT_FALSE(tool::idleFormNamed("gnome"));
}

}  // namespace
