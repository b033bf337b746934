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
using studio::ToolWindowKind;

TEST(StudioProfile, ReadsSectionsAndKeysWithoutRegardToCase) {
  Profile profile;
  profile.parse("; comment\n[MainWndPos]\nx=100\r\nY = -5\n\n[other]\nname=a b\nbad line\n");
  EXPECT_EQ(profile.getInt("mainwndpos", "X", 0), 100);
  EXPECT_EQ(profile.getInt("MainWndPos", "y", 0), -5);
  EXPECT_EQ(profile.getString("Other", "NAME"), "a b");
  EXPECT_EQ(profile.getInt("MainWndPos", "w", 77), 77);
  EXPECT_EQ(profile.getInt("Missing", "x", -1), -1);
}

TEST(StudioProfile, NonNumbersReadAsZero) {
  Profile profile;
  profile.parse("[s]\na=12abc\nb=abc\nc=+7\n");
  EXPECT_EQ(profile.getInt("s", "a", 5), 12);
  EXPECT_EQ(profile.getInt("s", "b", 5), 0);
  EXPECT_EQ(profile.getInt("s", "c", 5), 7);
}

TEST(StudioProfile, WritesAreOnDiskAtOnceAndMissingFileGivesDefaults) {
  const std::string dir = studio_test::scratchDir("profile");
  const std::string path = dir + "/sub/tavrin.ini";
  {
    Profile profile(path);
    EXPECT_EQ(profile.getInt("MainWndPos", "x", 3), 3);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(profile.writeInt("MainWndPos", "x", 42));
    EXPECT_TRUE(profile.writeString("Recent File List", "File1", "/a/b.nap\nsecond line"));
  }
  Profile again(path);
  EXPECT_EQ(again.getInt("MainWndPos", "x", 0), 42);
  EXPECT_EQ(again.getString("Recent File List", "File1"), "/a/b.nap");
  again.removeKey("MainWndPos", "x");
  EXPECT_EQ(Profile(path).getInt("MainWndPos", "x", -9), -9);
}

TEST(StudioWindowPlacement, NothingStoredOpensInTheFirstStartLayout) {
  const Profile empty;
  const CRect available(0, 0, 1920, 1050);
  const studio::WindowLayout layout = studio::firstStartLayout(available, {80, 30});
  const std::vector<CRect> screens{available};
  EXPECT_EQ(studio::loadMainWindowRect(empty, layout, screens), layout.main);
  for (ToolWindowKind kind :
       {ToolWindowKind::Cast, ToolWindowKind::Timeline, ToolWindowKind::Information}) {
    EXPECT_EQ(studio::loadToolWindowRect(empty, kind, layout, screens),
              studio::layoutRect(layout, kind))
        << studio::toolWindowSection(kind);
  }
}

TEST(StudioWindowPlacement, StoredRectanglesComeBackOntoAScreen) {
  const CRect primary(0, 0, 1366, 740);
  const studio::WindowLayout layout = studio::firstStartLayout(primary, {80, 30});
  Profile profile;
  // Saved on a second monitor at the right that is gone now.
  studio::saveToolWindowRect(profile, ToolWindowKind::Cast, CRect(2000, 100, 2400, 600));
  // Saved on a larger screen: wider and taller than this one.
  studio::saveMainWindowRect(profile, CRect(0, 0, 1920, 1080));
  // Nonsense edges fall back to the layout.
  studio::saveToolWindowRect(profile, ToolWindowKind::Timeline, CRect(500, 500, 400, 400));
  const std::vector<CRect> screens{primary};
  EXPECT_EQ(studio::loadToolWindowRect(profile, ToolWindowKind::Cast, layout, screens),
            CRect(966, 100, 1366, 600));
  EXPECT_EQ(studio::loadMainWindowRect(profile, layout, screens), primary);
  EXPECT_EQ(studio::loadToolWindowRect(profile, ToolWindowKind::Timeline, layout, screens),
            layout.timeline);
  // With the second monitor back, the window stays where it was put.
  const std::vector<CRect> both{primary, CRect(1366, 0, 3286, 1080)};
  EXPECT_EQ(studio::loadToolWindowRect(profile, ToolWindowKind::Cast, layout, both),
            CRect(2000, 100, 2400, 600));
}

TEST(StudioWindowPlacement, MainWindowStoresSizeToolWindowsStoreEdges) {
  Profile profile;
  const CRect rect(100, 50, 900, 650);  // at (100, 50), 800 x 600
  studio::saveMainWindowRect(profile, rect);
  studio::saveToolWindowRect(profile, ToolWindowKind::Cast, rect);
  EXPECT_EQ(profile.getInt("MainWndPos", "x", 0), 100);
  EXPECT_EQ(profile.getInt("MainWndPos", "y", 0), 50);
  EXPECT_EQ(profile.getInt("MainWndPos", "w", 0), 800);
  EXPECT_EQ(profile.getInt("MainWndPos", "h", 0), 600);
  EXPECT_EQ(profile.getInt("MemberDlgPos", "x", 0), 100);
  EXPECT_EQ(profile.getInt("MemberDlgPos", "y", 0), 50);
  EXPECT_EQ(profile.getInt("MemberDlgPos", "w", 0), 900);
  EXPECT_EQ(profile.getInt("MemberDlgPos", "h", 0), 650);
  // Both forms read back as the rectangle that was written.
  const std::vector<CRect> screens{CRect(0, 0, 1920, 1080)};
  const studio::WindowLayout layout = studio::firstStartLayout(screens[0], {});
  EXPECT_EQ(studio::loadMainWindowRect(profile, layout, screens), rect);
  EXPECT_EQ(studio::loadToolWindowRect(profile, ToolWindowKind::Cast, layout, screens), rect);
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
  for (const auto& c : cases) {
    EXPECT_EQ(studio::settingsFilePath(c.configHome, c.home), c.expected)
        << c.configHome << " " << c.home;
  }
}

TEST(StudioRecentFiles, NewestFirstAtMostFourWithoutDuplicates) {
  studio::RecentFileList recent;
  for (const char* path : {"/a.nap", "/b.nap", "/c.nap", "/d.nap", "/e.nap", "/c.nap"}) {
    recent.add(path);
  }
  EXPECT_EQ(recent.paths(), (std::vector<std::string>{"/c.nap", "/e.nap", "/d.nap", "/b.nap"}));

  Profile profile;
  recent.save(profile);
  EXPECT_EQ(profile.getString("Recent File List", "File1"), "/c.nap");
  EXPECT_EQ(profile.getString("Recent File List", "File4"), "/b.nap");

  recent.remove(1);
  recent.save(profile);
  EXPECT_EQ(profile.getString("Recent File List", "File4"), "");
  studio::RecentFileList loaded;
  loaded.load(profile);
  EXPECT_EQ(loaded.paths(), (std::vector<std::string>{"/c.nap", "/d.nap", "/b.nap"}));
}

TEST(StudioCommandLine, FirstPlainArgumentOpensAProject) {
  using Action = studio::StartupRequest::Action;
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
