// The project settings dialog's rules: how it opens, what OK keeps and drops.

#include <gtest/gtest.h>

#include "studio/shell/memory_clipboard.h"
#include "studio/shell/project_settings_model.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/studio_fixture.h"

using studio::ProjectSettingsModel;

namespace {

// Builds settings of the given stage size, with the other fields set to fixed values that the
// tests expect to come back unchanged.
ProjectSettings project(int width, int height) {
  ProjectSettings s;
  s.width = width;
  s.height = height;
  s.backColor = 0x00336699;
  s.backMode = 2;
  s.speed = 4;
  s.length = 3000;
  return s;
}

TEST(ProjectSettingsDialog, OpensOnTheFixedSizeItMatchesElseOnTheFreeSize) {
  // Only an exact match selects a fixed entry: 640x480, 360x240 and 1600x1200 are entries 2, 0 and
  // 8, while 700x500 and the swapped 480x640 match none, so the dialog opens on the free size with
  // index -1.
  const struct {
    int width, height;
    bool fixed;
    int index;
  } cases[] = {{640, 480, true, 2},
               {360, 240, true, 0},
               {1600, 1200, true, 8},
               {700, 500, false, -1},
               {480, 640, false, -1}};
  for (const auto& c : cases) {
    const ProjectSettingsModel model(project(c.width, c.height));
    EXPECT_EQ(model.fixedSize, c.fixed) << c.width << "x" << c.height;
    EXPECT_EQ(model.fixedIndex, c.index);
    EXPECT_EQ(model.widthText, std::to_string(c.width));
    EXPECT_EQ(model.heightText, std::to_string(c.height));
    EXPECT_EQ(model.lengthText, "3000");
    EXPECT_EQ(model.backMode, 2);
    EXPECT_EQ(model.color, 0x00336699u);
    EXPECT_EQ(model.speed, 4);
  }
  EXPECT_STREQ(studio::kFixedStageSizes[2].text, "640 * 480");
}

TEST(ProjectSettingsDialog, OkStoresWhatIsInRangeAndKeepsTheRest) {
  // In these cases width is stored from 320 to 1600, height at 240 and up to 1200, and length from
  // 1000 to 10000. An out-of-range or not wholly numeric field keeps its old value (700, 500 or
  // 3000) while the others are still stored. Surrounding spaces and a leading plus sign are
  // accepted.
  const struct {
    const char* width;
    const char* height;
    const char* length;
    int expectWidth, expectHeight, expectLength;
  } cases[] = {
      {"1601", "600", "1000", 700, 600, 1000},  // the width dropped, the height stored
      {"320", "1200", "10000", 320, 1200, 10000}, {"319", "1201", "500", 700, 500, 3000},
      {"1600", "240", "20000", 1600, 240, 3000},  {" 800 ", "+640", "999", 800, 640, 3000},
      {"", "abc", "12a", 700, 500, 3000},         {"-640", "99999999999", "-1000", 700, 500, 3000},
  };
  for (const auto& c : cases) {
    ProjectSettings settings = project(700, 500);
    ProjectSettingsModel model(settings);
    model.widthText = c.width;
    model.heightText = c.height;
    model.lengthText = c.length;
    model.apply(settings);
    EXPECT_EQ(settings.width, c.expectWidth) << c.width;
    EXPECT_EQ(settings.height, c.expectHeight) << c.height;
    EXPECT_EQ(settings.length, c.expectLength) << c.length;
  }
}

// refusal is empty when OK may proceed; every length that apply would drop, including blank,
// partly numeric or overflowing text, gets the same fixed message.
TEST(ProjectSettingsDialog, OkIsRefusedWithAMessageWhileTheLengthIsOutOfRange) {
  const struct {
    const char* length;
    bool refused;
  } cases[] = {{"1000", false}, {"10000", false}, {" 4500 ", false}, {"999", true},
               {"10001", true}, {"", true},       {"12a", true},     {"-1000", true},
               {"99999999999", true}};
  for (const auto& c : cases) {
    ProjectSettingsModel model(project(700, 500));
    model.lengthText = c.length;
    const std::string refusal = model.refusal();
    EXPECT_EQ(!refusal.empty(), c.refused) << c.length;
    if (c.refused) {
      EXPECT_EQ(refusal, "フレーム数には 1000 から 10000 までの値を入力してください。");
    }
  }
}

TEST(ProjectSettingsDialog, FixedSizeColourModeAndSpeedGoIntoTheSettings) {
  ProjectSettings settings = project(700, 500);
  ProjectSettingsModel model(settings);
  // fixedIndex is still -1 from opening on 700x500, so apply keeps the size and also ignores the
  // free width text.
  model.fixedSize = true;
  model.widthText = "1601";  // the free edits are not read while a fixed size is chosen
  model.apply(settings);
  EXPECT_EQ(settings.width, 700);  // no entry chosen yet: the size stays
  model.fixedIndex = 5;
  model.color = 0x0000FF00;
  model.backMode = 3;
  model.speed = 10;
  model.apply(settings);
  // Entry 5 of the fixed sizes gives 1024 x 768.
  EXPECT_EQ(settings.width, 1024);
  EXPECT_EQ(settings.height, 768);
  EXPECT_EQ(settings.backColor, 0x0000FF00);
  EXPECT_EQ(settings.backMode, 3);
  EXPECT_EQ(settings.speed, 10);

  // A mode from a damaged file checks no radio; OK keeps it rather than storing garbage.
  settings.backMode = 9;
  ProjectSettingsModel damaged(settings);
  damaged.apply(settings);
  EXPECT_EQ(settings.backMode, 9);
}

// applyProjectSettings returns false and leaves the document unmodified when nothing changed; a
// real change resizes the stage, marks the document modified and sends the view two hints of 0.
TEST(ProjectSettingsDialog, OkOnTheDocumentResizesTheStageAndRedrawsEverything) {
  studio::MemoryClipboard clipboard;
  studio_test::FakePrompts prompts;
  CTavrinexDoc doc(clipboard, prompts);
  studio_test::RecordingView view;
  doc.addView(&view);

  ProjectSettingsModel unchanged(*doc.settings());
  EXPECT_FALSE(studio::applyProjectSettings(doc, unchanged));
  EXPECT_FALSE(doc.IsModified());

  ProjectSettingsModel model(*doc.settings());
  model.fixedSize = false;
  model.widthText = "900";
  model.heightText = "700";
  EXPECT_TRUE(studio::applyProjectSettings(doc, model));
  EXPECT_EQ(doc.StageSize.cx, 900);
  EXPECT_EQ(doc.StageSize.cy, 700);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(view.hints, (std::vector<int>{0, 0}));
}

}  // namespace
