/*
 * Tests the shell's saved settings: the ini-style Profile with case-insensitive names, immediate
 * and batched writes, the window layout saved and loaded against the current screens, the settings
 * file location, the recent file list and the start-up command line. In the cases here, a stored
 * layout comes back either whole or as the default, never as a partly repaired mix. Settings
 * holding only an older version's rectangles keep the main window and dock the panels.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "studio/shell/command_line.h"
#include "studio/shell/profile.h"
#include "studio/shell/recent_file_list.h"
#include "studio/shell/settings_location.h"
#include "studio/shell/window_placement.h"
#include "studio/studio_fixture.h"

namespace {

using studio::Profile;

TEST(StudioProfile, ReadsSectionsAndKeysWithoutRegardToCase) {
  Profile profile;
  // The text mixes a comment, CRLF line ends, spaces around '=' and a line with no '=', and none
  // of these may stop the keys after them from being read.
  profile.parse("; comment\n[MainWndPos]\nx=100\r\nY = -5\n\n[other]\nname=a b\nbad line\n");
  EXPECT_EQ(profile.getInt("mainwndpos", "X", 0), 100);
  EXPECT_EQ(profile.getInt("MainWndPos", "y", 0), -5);
  EXPECT_EQ(profile.getString("Other", "NAME"), "a b");
  EXPECT_EQ(profile.getInt("MainWndPos", "w", 77), 77);
  EXPECT_EQ(profile.getInt("Missing", "x", -1), -1);
}

TEST(StudioProfile, NonNumbersReadAsZero) {
  Profile profile;
  // "12abc" reads as 12, text with no digits reads as 0 rather than the default, and a leading
  // plus sign is accepted.
  profile.parse("[s]\na=12abc\nb=abc\nc=+7\n");
  EXPECT_EQ(profile.getInt("s", "a", 5), 12);
  EXPECT_EQ(profile.getInt("s", "b", 5), 0);
  EXPECT_EQ(profile.getInt("s", "c", 5), 7);
}

TEST(StudioProfile, WritesAreOnDiskAtOnceAndMissingFileGivesDefaults) {
  const std::string dir = studio_test::scratchDir("profile");
  const std::string path = dir + "/sub/tavrin.ini";
  {
    // The folder "sub" does not exist yet. Reading creates nothing, and the first write has to
    // create both the folder and the file.
    Profile profile(path);
    EXPECT_EQ(profile.getInt("MainWndPos", "x", 3), 3);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(profile.writeInt("MainWndPos", "x", 42));
    // Only the part before the newline is stored, so a value cannot run onto a second line of the
    // file.
    EXPECT_TRUE(profile.writeString("Recent File List", "File1", "/a/b.nap\nsecond line"));
  }
  Profile again(path);
  EXPECT_EQ(again.getInt("MainWndPos", "x", 0), 42);
  EXPECT_EQ(again.getString("Recent File List", "File1"), "/a/b.nap");
  // removeKey also writes at once, since a fresh Profile on the same path no longer finds x.
  again.removeKey("MainWndPos", "x");
  EXPECT_EQ(Profile(path).getInt("MainWndPos", "x", -9), -9);
}

TEST(StudioProfile, ABatchWritesTheFileOnceWhenItCloses) {
  const std::string dir = studio_test::scratchDir("profile_batch");
  const std::string path = dir + "/tavrin.ini";
  Profile profile(path);
  {
    // Batches nest: closing the inner one writes nothing, and the file appears only when the outer
    // one ends, holding the latest state of every key, including the removal.
    const Profile::Batch outer(profile);
    profile.writeInt("MainWndPos", "x", 10);
    {
      const Profile::Batch inner(profile);
      profile.writeInt("MainWndPos", "y", 20);
    }
    profile.removeKey("MainWndPos", "x");
    profile.writeInt("MainWndPos", "w", 30);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(profile.getInt("MainWndPos", "w", 0), 30);
  }
  const Profile again(path);
  EXPECT_EQ(again.getInt("MainWndPos", "x", -1), -1);
  EXPECT_EQ(again.getInt("MainWndPos", "y", 0), 20);
  EXPECT_EQ(again.getInt("MainWndPos", "w", 0), 30);
}

const studio::MainWindowChrome kChrome{80, 30};

TEST(StudioWindowPlacement, NothingStoredOpensInTheDefaultLayout) {
  const Profile empty;
  const CRect available(0, 0, 1920, 1050);
  EXPECT_EQ(studio::loadWindowLayout(empty, {available}, kChrome),
            studio::defaultLayout(available, kChrome));
}

TEST(StudioWindowPlacement, AStoredLayoutComesBackWhileItFitsTheScreens) {
  const CRect primary(0, 0, 1366, 740);
  const CRect second(1366, 0, 3286, 1080);
  studio::WindowLayout layout = studio::defaultLayout(primary, kChrome);
  layout.main = CRect(40, 30, 1300, 700);
  layout.information.visible = false;
  layout.timeline.extent = 180;
  layout.cast.side = studio::DockSide::Right;
  layout.cast.floating = true;
  layout.cast.floatingRect = CRect(2000, 100, 2400, 600);  // on the second monitor
  Profile profile;
  studio::saveWindowLayout(profile, layout);
  // With both monitors present, saving and loading gives back every changed field, including the
  // floating rectangle on the second monitor.
  EXPECT_EQ(studio::loadWindowLayout(profile, {primary, second}, kChrome), layout);
  // The second monitor is gone: the whole default, not a panel squeezed onto the first.
  EXPECT_EQ(studio::loadWindowLayout(profile, {primary}, kChrome),
            studio::defaultLayout(primary, kChrome));
}

TEST(StudioWindowPlacement, BrokenOrOldSettingsGiveTheDefaultOrDockedPanels) {
  const CRect screen(0, 0, 1920, 1050);
  const studio::WindowLayout fallback = studio::defaultLayout(screen, kChrome);
  const char* const whole =
      "[MainWndPos]\nx=0\ny=0\nw=1600\nh=1000\n"
      "[MemberDlgPos]\nDocked=1\nSide=0\nSize=300\nShow=1\n"
      "[TimelineDlgPos]\nDocked=1\nSide=3\nSize=200\nShow=1\n"
      "[InfoDlgPos]\nDocked=1\nSide=1\nSize=250\nShow=1\n";
  const struct {
    const char* what;
    std::string text;
    bool isDefault;
  } cases[] = {
      {"whole and fitting", whole, false},
      {"no main window size", "[MainWndPos]\nx=0\ny=0\n", true},
      {"a side that does not exist", std::string(whole) + "[MemberDlgPos]\nSide=9\n", true},
      {"a negative panel size", std::string(whole) + "[TimelineDlgPos]\nSize=-200\n", true},
      {"a window of no size", std::string(whole) + "[MainWndPos]\nw=0\nh=abc\n", true},
      {"floating where no screen is",
       std::string(whole) + "[InfoDlgPos]\nDocked=0\nx=-9000\ny=0\nw=-8700\nh=300\n", true},
      {"floating with edges crossed",
       std::string(whole) + "[InfoDlgPos]\nDocked=0\nx=500\ny=500\nw=400\nh=400\n", true},
      {"huge numbers",
       std::string(whole) + "[MainWndPos]\nw=99999999999999\n[MemberDlgPos]\nSize=2147483647\n",
       true},
  };
  for (const auto& c : cases) {
    Profile profile;
    profile.parse(c.text);
    const studio::WindowLayout loaded = studio::loadWindowLayout(profile, {screen}, kChrome);
    // Each broken case repeats a section after the whole text so that later keys override earlier
    // ones; a single bad value makes the entire layout fall back.
    EXPECT_EQ(loaded == fallback, c.isDefault) << c.what;
  }

  // Only the rectangles an older version kept: the main window stays where it
  // was, the panels dock as they do at first.
  Profile old;
  // Neither section has a Docked key. The main window's x, y, w, h give CRect(10, 20, 1210, 920),
  // and the cast panel takes the docked placement the default layout gives for that rectangle.
  old.parse("[MainWndPos]\nx=10\ny=20\nw=1200\nh=900\n[MemberDlgPos]\nx=10\ny=10\nw=300\nh=500\n");
  const studio::WindowLayout loaded = studio::loadWindowLayout(old, {screen}, kChrome);
  EXPECT_EQ(loaded.main, CRect(10, 20, 1210, 920));
  EXPECT_EQ(loaded.cast, studio::defaultLayout(loaded.main, kChrome).cast);
  EXPECT_FALSE(loaded.cast.floating);
}

TEST(StudioWindowPlacement, MainWindowStoresSizeFloatingPanelsStoreEdges) {
  Profile profile;
  const CRect rect(100, 50, 900, 650);  // at (100, 50), 800 x 600
  studio::WindowLayout layout = studio::defaultLayout(CRect(0, 0, 1920, 1080), kChrome);
  layout.main = rect;
  layout.cast.floating = true;
  layout.cast.floatingRect = rect;
  // The main window is stored as position and size, 900 - 100 = 800 by 650 - 50 = 600. The
  // floating cast panel's w and h keys hold its right and bottom edges, 900 and 650.
  studio::saveWindowLayout(profile, layout);
  EXPECT_EQ(profile.getInt("MainWndPos", "x", 0), 100);
  EXPECT_EQ(profile.getInt("MainWndPos", "y", 0), 50);
  EXPECT_EQ(profile.getInt("MainWndPos", "w", 0), 800);
  EXPECT_EQ(profile.getInt("MainWndPos", "h", 0), 600);
  EXPECT_EQ(profile.getInt("MemberDlgPos", "x", 0), 100);
  EXPECT_EQ(profile.getInt("MemberDlgPos", "y", 0), 50);
  EXPECT_EQ(profile.getInt("MemberDlgPos", "w", 0), 900);
  EXPECT_EQ(profile.getInt("MemberDlgPos", "h", 0), 650);
  EXPECT_EQ(profile.getInt("MemberDlgPos", "Docked", -1), 0);
  // A docked panel keeps the floating rectangle it had.
  EXPECT_EQ(profile.getString("TimelineDlgPos", "x"), "");
  EXPECT_EQ(profile.getInt("TimelineDlgPos", "Docked", -1), 1);
}

TEST(StudioSettingsLocation, AlwaysTheUsersConfigFolder) {
  const struct {
    const char* configHome;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/cfg", "/home/u", "/cfg/tavrin/tavrin.ini"},
      // A relative XDG_CONFIG_HOME is ignored, as the base directory rules say.
      {"rel", "/home/u", "/home/u/.config/tavrin/tavrin.ini"},
      {"", "/home/u", "/home/u/.config/tavrin/tavrin.ini"},
      {"", "", ""},
      {"", "rel", ""},
  };
  // An absolute XDG_CONFIG_HOME is used first, then HOME/.config. An empty or relative HOME gives
  // an empty path, not one relative to the working folder.
  for (const auto& c : cases) {
    EXPECT_EQ(studio::settingsFilePath(c.configHome, c.home), c.expected)
        << c.configHome << " " << c.home;
  }
}

TEST(StudioRecentFiles, NewestFirstAtMostFourWithoutDuplicates) {
  studio::RecentFileList recent;
  // Adding /c.nap again moves it to the front instead of listing it twice, and with five distinct
  // paths the oldest, /a.nap, falls off.
  for (const char* path : {"/a.nap", "/b.nap", "/c.nap", "/d.nap", "/e.nap", "/c.nap"}) {
    recent.add(path);
  }
  EXPECT_EQ(recent.paths(), (std::vector<std::string>{"/c.nap", "/e.nap", "/d.nap", "/b.nap"}));

  Profile profile;
  recent.save(profile);
  EXPECT_EQ(profile.getString("Recent File List", "File1"), "/c.nap");
  EXPECT_EQ(profile.getString("Recent File List", "File4"), "/b.nap");

  // remove(1) drops /e.nap. Saving three paths must also clear File4, or loading would bring the
  // stale entry back.
  recent.remove(1);
  recent.save(profile);
  EXPECT_EQ(profile.getString("Recent File List", "File4"), "");
  studio::RecentFileList loaded;
  loaded.load(profile);
  EXPECT_EQ(loaded.paths(), (std::vector<std::string>{"/c.nap", "/d.nap", "/b.nap"}));
}

TEST(StudioCommandLine, FirstPlainArgumentOpensAProject) {
  using Action = studio::StartupRequest::Action;
  // The first argument that does not start with '-' is the project, and after "--" even a dashed
  // name counts. "-p" takes no value here, and an empty argument is not taken as a path.
  struct Case {
    std::vector<std::string> args;
    Action action;
    std::string path;
  } cases[] = {
      {{}, Action::NewProject, ""},
      {{"/p/x.nap"}, Action::OpenProject, "/p/x.nap"},
      {{"-p", "y.nap", "z.nap"}, Action::OpenProject, "y.nap"},
      {{"--", "-odd.nap"}, Action::OpenProject, "-odd.nap"},
      {{"-x", ""}, Action::NewProject, ""},
      {{"プロジェクト.nap"}, Action::OpenProject, "プロジェクト.nap"},
  };
  for (const Case& c : cases) {
    studio::StartupRequest request = studio::parseCommandLine(c.args);
    EXPECT_EQ(request.action, c.action);
    EXPECT_EQ(request.path, c.path);
  }
}

}  // namespace
