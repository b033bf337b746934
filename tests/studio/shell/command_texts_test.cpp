/*
 * Checks the command tables against fixed values. These are the main toolbar's ids in order, the
 * menu, status and tooltip texts found by command id, and the progress window's captions, status
 * lines and member suffix.
 */
#include <gtest/gtest.h>

#include <string>

#include "studio/shell/command_ids.h"
#include "studio/shell/command_texts.h"
#include "studio/shell/progress_texts.h"

namespace {

// Each non-zero toolbar entry must have a command text with a non-empty status and a tooltip; zero
// entries are checked only for their position.
TEST(StudioCommandTexts, ToolbarButtonsInOrderWithTexts) {
  const int expected[] = {57600, 57601, 57603, 0,     57635, 57634, 57637, 0,     32811,
                          0,     32772, 32789, 32817, 32790, 0,     32773, 32774, 32775,
                          32776, 0,     32777, 32778, 32779, 32780, 32781, 32783};
  ASSERT_EQ(studio::kMainToolbarSize, int(std::size(expected)));
  for (int i = 0; i < studio::kMainToolbarSize; ++i) {
    EXPECT_EQ(studio::kMainToolbar[i], expected[i]) << i;
    if (expected[i] == 0) continue;
    const studio::CommandText* text = studio::findCommandText(expected[i]);
    ASSERT_NE(text, nullptr) << expected[i];
    EXPECT_NE(std::string(text->status), "");
    EXPECT_NE(text->tooltip, nullptr);
  }
}

// A null menu or status in a case leaves that text unchecked. Where a status is given, the tooltip
// must be the same text.
TEST(StudioCommandTexts, MenuAndStatusTexts) {
  struct Case {
    int id;
    const char* menu;
    const char* status;
  } cases[] = {
      {command::kFileNew, "新規作成(&N)", nullptr},
      {command::kFileOpen, "開く(&O)...", nullptr},
      {command::kAppAbout, "タヴリンのﾊﾞｰｼﾞｮﾝ情報(&A)...", nullptr},
      {command::kHelpContents, "目次（&C）", nullptr},
      {command::kAppExit, "タヴリンの終了(&X)", nullptr},
      {command::kCastWindow, "登録メンバー", nullptr},
      {command::kTimelineWindow, "タイムライン", nullptr},
      {command::kInformationWindow, "インフォメーション", nullptr},
      {command::kViewToolbar, "ﾂｰﾙ ﾊﾞｰ(&T)", nullptr},
      {command::kViewStatusBar, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", nullptr},
      {command::kProjectSettings, "プロジェクト設定...", nullptr},
      {command::kZoomIn, "フィールドを拡大表示", nullptr},
      {command::kPlay, nullptr, "再生"},
      {command::kFullScreen, nullptr, "全画面表示"},
  };
  for (const Case& c : cases) {
    const studio::CommandText* text = studio::findCommandText(c.id);
    ASSERT_NE(text, nullptr) << c.id;
    if (c.menu) {
      EXPECT_STREQ(text->menu, c.menu);
    }
    if (c.status) {
      EXPECT_STREQ(text->status, c.status);
      EXPECT_STREQ(text->tooltip, c.status);
    }
  }
  // An id with no entry gives null rather than an empty text.
  EXPECT_EQ(studio::findCommandText(12345), nullptr);
  EXPECT_STREQ(studio::kReadyText, "ﾚﾃﾞｨ");
}

// Status indexes 21 and -1 give an empty string rather than failing; index 19 ends in a separator,
// with no member number of its own.
TEST(StudioProgressTexts, CaptionsStatusesAndMemberSuffix) {
  EXPECT_STREQ(studio::progressCaption(studio::ProgressMode::Load),
               "現在プロジェクトを展開しています。しばらくお待ちください。");
  EXPECT_STREQ(studio::progressCaption(studio::ProgressMode::Save),
               "現在プロジェクトを保存しています。しばらくお待ちください。");
  EXPECT_STREQ(studio::progressStatusText(0), "プロジェクト情報を読み込んでいます。");
  EXPECT_STREQ(studio::progressStatusText(13), "圧縮ビットマップを書き込んでいます。");
  EXPECT_STREQ(studio::progressStatusText(19), "メンバーを作成しています - ");
  EXPECT_STREQ(studio::progressStatusText(20), "設定画面データを書き込んでいます。");
  EXPECT_STREQ(studio::progressStatusText(21), "");
  EXPECT_STREQ(studio::progressStatusText(-1), "");
  EXPECT_EQ(studio::memberSuffix(7), "メンバー(7)");
}

}  // namespace
