/*
 * Checks where runtime settings live and what a settings file reads as: defaults, damaged entries,
 * and older stored values mapped to display modes. Also checks that the config dialog model stores
 * choices through OK and shows them again, and when the close rules end the saver. Each test gets
 * its own temporary folder, emptied before and after it runs.
 */
#include "saver/runtime_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "saver/close_rules.h"
#include "saver/config_dialog_model.h"

namespace {

namespace fs = std::filesystem;
using saver::ConfigDialogModel;

class RuntimeSettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The pid and test name keep the folders of parallel runs apart. remove_all clears anything
    // left from an earlier run.
    m_folder = fs::temp_directory_path() /
               ("saver-settings-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_folder);
  }
  void TearDown() override { fs::remove_all(m_folder); }
  fs::path m_folder;
};

TEST_F(RuntimeSettingsTest, PathFollowsXdgConfigHome) {
  ::setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
  // With XDG_CONFIG_HOME set, the file lives under it.
  EXPECT_EQ(saver::runtimeSettingsPath(), (m_folder / "tavrin/screensaver.ini").string());
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", "/home/someone", 1);
  // Without XDG_CONFIG_HOME, the path falls back to HOME/.config. HOME is left changed after this
  // test.
  EXPECT_EQ(saver::runtimeSettingsPath(), "/home/someone/.config/tavrin/screensaver.ini");
}

TEST_F(RuntimeSettingsTest, OkOfTheDialogWritesBothBoxesAndTheRuntimeReadsThem) {
  const std::string path = (m_folder / "tavrin/screensaver.ini").string();
  // The folder was removed in SetUp, so this is the missing-file case: fitted, mouse off,
  // primaryOnly off.
  const saver::RuntimeSettings missing = saver::readRuntimeSettings(path);
  EXPECT_EQ(missing.fullscreen, saver::kShowFitted);
  EXPECT_EQ(missing.mouse, 0);
  EXPECT_FALSE(missing.primaryOnly);

  ConfigDialogModel dialog(missing);
  const auto centre = [](int id) {
    const CRect r = ConfigDialogModel::controlRect(id);
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  // click() returns true only for OK, when the dialog closes. Every other click returns false.
  EXPECT_FALSE(dialog.click(centre(ConfigDialogModel::kFullscreen)));
  EXPECT_FALSE(dialog.click(centre(ConfigDialogModel::kMouse)));
  EXPECT_FALSE(dialog.click(centre(ConfigDialogModel::kMouse)));  // ticked, then not
  EXPECT_FALSE(dialog.click(centre(ConfigDialogModel::kPrimaryOnly)));
  // A point that hits no control changes nothing.
  EXPECT_FALSE(dialog.click(CPoint(5, 5)));  // the picture
  EXPECT_TRUE(dialog.click(centre(ConfigDialogModel::kOk)));
  // The tavrin folder does not exist yet, so writing has to create it.
  ASSERT_TRUE(saver::writeRuntimeSettings(path, dialog.result()));

  const saver::RuntimeSettings stored = saver::readRuntimeSettings(path);
  // Choosing the full-screen box stores fullscreen=1. Ticking the mouse box twice leaves it at 0.
  EXPECT_EQ(stored.fullscreen, 1);
  EXPECT_EQ(stored.mouse, 0);
  EXPECT_TRUE(stored.primaryOnly);
  // Reopened, the dialog shows what was stored.
  ConfigDialogModel again(stored);
  EXPECT_TRUE(again.checked(ConfigDialogModel::kFullscreen));
  EXPECT_FALSE(again.checked(ConfigDialogModel::kMouse));
  EXPECT_TRUE(again.checked(ConfigDialogModel::kPrimaryOnly));
  // Clicking an already ticked box unticks it.
  EXPECT_FALSE(again.click(centre(ConfigDialogModel::kPrimaryOnly)));
  EXPECT_FALSE(again.result().primaryOnly);
}

TEST_F(RuntimeSettingsTest, DamagedEntriesReadAsZero) {
  fs::create_directories(m_folder);
  const std::string path = (m_folder / "screensaver.ini").string();
  // The section header is ignored, and spaces around '=' are allowed. The non-numeric "yes" and
  // "on" read as 0 and false.
  std::ofstream(path) << "[x]\nfullscreen = 1\nmouse=yes\nprimaryonly=on\n";
  const saver::RuntimeSettings read = saver::readRuntimeSettings(path);
  EXPECT_EQ(read.fullscreen, 1);
  EXPECT_EQ(read.mouse, 0);
  EXPECT_FALSE(read.primaryOnly);
}

// What a user saved before the fitting choice existed keeps its meaning;
// without a saved choice the stage is fitted to the screen.
TEST_F(RuntimeSettingsTest, SavedChoicesKeepTheirMeaningAndNoChoiceFits) {
  using saver::DisplayMode;
  struct Case {
    const char* file;  // nullptr: no file at all
    DisplayMode mode;
    int chosen;
  };
  // Stored fullscreen 0 is centred, 1 is stretched and 2 is fitted. A file with no fullscreen key
  // is fitted. Unreadable or unknown values are centred.
  const Case cases[] = {
      {nullptr, DisplayMode::Fitted, ConfigDialogModel::kFitted},
      {"mouse=1\n", DisplayMode::Fitted, ConfigDialogModel::kFitted},
      {"fullscreen=0\nmouse=0\n", DisplayMode::Centred, ConfigDialogModel::kCentred},
      {"fullscreen=1\nmouse=0\n", DisplayMode::Stretched, ConfigDialogModel::kFullscreen},
      {"fullscreen=2\nmouse=0\n", DisplayMode::Fitted, ConfigDialogModel::kFitted},
      // Values no version wrote always centred.
      {"fullscreen=abc\n", DisplayMode::Centred, ConfigDialogModel::kCentred},
      {"fullscreen=7\n", DisplayMode::Centred, ConfigDialogModel::kCentred},
  };
  fs::create_directories(m_folder);
  const std::string path = (m_folder / "screensaver.ini").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "no file");
    // The file is removed for each case, so one case's file never carries over into the next.
    fs::remove(path);
    if (c.file) std::ofstream(path) << c.file;
    const saver::RuntimeSettings read = saver::readRuntimeSettings(path);
    EXPECT_EQ(saver::displayModeOf(read), c.mode);
    const ConfigDialogModel dialog(read);
    for (int id :
         {ConfigDialogModel::kCentred, ConfigDialogModel::kFitted, ConfigDialogModel::kFullscreen})
      EXPECT_EQ(dialog.checked(id), id == c.chosen) << id;
  }
}

TEST_F(RuntimeSettingsTest, EachChoiceOfTheDialogIsStoredAndReadBack) {
  const std::string path = (m_folder / "tavrin/screensaver.ini").string();
  const std::pair<int, saver::DisplayMode> choices[] = {
      {ConfigDialogModel::kCentred, saver::DisplayMode::Centred},
      {ConfigDialogModel::kFitted, saver::DisplayMode::Fitted},
      {ConfigDialogModel::kFullscreen, saver::DisplayMode::Stretched}};
  for (const auto& [id, mode] : choices) {
    // Each round opens the dialog on what the round before stored, so each choice has to overwrite
    // the last one.
    ConfigDialogModel dialog(saver::readRuntimeSettings(path));
    const CRect r = ConfigDialogModel::controlRect(id);
    // A point 3 px inside the corner, not the centre, so the whole rectangle counts as the
    // control.
    EXPECT_FALSE(dialog.click(CPoint(r.left + 3, r.top + 3)));
    ASSERT_TRUE(saver::writeRuntimeSettings(path, dialog.result()));
    EXPECT_EQ(saver::displayModeOf(saver::readRuntimeSettings(path)), mode);
  }
  // The controls do not overlap and stay inside the dialog.
  const int ids[] = {ConfigDialogModel::kCentred,     ConfigDialogModel::kFitted,
                     ConfigDialogModel::kFullscreen,  ConfigDialogModel::kMouse,
                     ConfigDialogModel::kPrimaryOnly, ConfigDialogModel::kOk};
  for (int id : ids) {
    const CRect r = ConfigDialogModel::controlRect(id);
    // Only the bottom edge is checked against the dialog's height.
    EXPECT_LE(r.bottom, ConfigDialogModel::kHeight);
    // controlAt maps a point just inside each rectangle back to that control's id.
    EXPECT_EQ(ConfigDialogModel::controlAt(CPoint(r.left + 1, r.top + 1)), id);
  }
}

TEST(CloseRulesTest, MouseEndsOnlyWhenSetAndNotOnTheFirstMovement) {
  // Without the mouse rule, only keys end the saver; motion and buttons never do.
  saver::CloseRules keysOnly(false);
  EXPECT_TRUE(keysOnly.onKey());
  EXPECT_FALSE(keysOnly.onMotion(CPoint(1, 1)));
  EXPECT_FALSE(keysOnly.onMotion(CPoint(9, 9)));
  EXPECT_FALSE(keysOnly.onButton());

  saver::CloseRules mouse(true);
  // The first motion only records the position.
  EXPECT_FALSE(mouse.onMotion(CPoint(5, 5)));  // only recorded
  EXPECT_FALSE(mouse.onMotion(CPoint(5, 5)));  // same place
  // A move of one pixel from the recorded spot ends the saver.
  EXPECT_TRUE(mouse.onMotion(CPoint(6, 5)));
  // A fresh object with the mouse rule ends the saver on the very first button press.
  EXPECT_TRUE(saver::CloseRules(true).onButton());
  EXPECT_TRUE(saver::CloseRules(true).onKey());
}

}  // namespace
