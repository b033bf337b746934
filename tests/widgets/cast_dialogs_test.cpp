/*
 * Drives the cast editor's property and sound dialogs through their Qt widgets and checks both
 * what they show and what they store. Each CastDialogs test opens a dialog on a document wired to
 * an in-memory clipboard and scripted prompts, then sets or clicks its controls and accepts it. It
 * reads the cast back and inspects the update hints a recording view collected. The
 * CastDialogWiring tests run the full application: one opens the sound dialog through its menu
 * command and accepts it from a zero-delay timer, the other checks that the information panel
 * follows a document update.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "engine/cast/memberdata.h"
#include "engine/render/tavengine.h"
#include "platform/encoding.h"
#include "platform/wave_fixture.h"
#include "studio/castedit/widgets/image_member_dialog.h"
#include "studio/castedit/widgets/information_panel.h"
#include "studio/castedit/widgets/picture_area.h"
#include "studio/castedit/widgets/report_list.h"
#include "studio/castedit/widgets/rotation_widgets.h"
#include "studio/castedit/widgets/sound_dialog.h"
#include "studio/castedit/widgets/text_member_dialog.h"
#include "studio/castedit/widgets/text_preview.h"
#include "studio/shell/command_ids.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/update_hints.h"
#include "studio/stage/widgets/tavrinex_view.h"
#include "studio/studio_fixture.h"
#include "widget_fixture.h"

namespace {

// A 24-bit BMP file of 3 x 2 pixels: top row black, white, 0x123456; bottom row grey.
std::vector<unsigned char> smallBmp() {
  std::vector<unsigned char> out{'B', 'M'};
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back((unsigned char)(v >> (8 * i)));
  };
  auto put16 = [&](unsigned v) {
    out.push_back((unsigned char)v);
    out.push_back((unsigned char)(v >> 8));
  };
  // File size 78 is 54 header bytes plus two 12-byte rows; the pixels start at 54, after the
  // 14-byte file header and the 40-byte info header.
  put32(54 + 24);
  put32(0);
  put32(54);
  put32(40);
  // Width 3 and a positive height of 2, which makes the rows bottom-up; then one plane at 24 bits
  // per pixel.
  put32(3);
  put32(2);
  put16(1);
  put16(24);
  // Compression, image size, both resolutions and both palette counts, all zero.
  for (int i = 0; i < 6; ++i) put32(0);
  const std::uint32_t rows[2][3] = {{0x808080, 0x808080, 0x808080}, {0x000000, 0xFFFFFF, 0x123456}};
  for (const auto& row : rows) {  // bottom-up
    // Each pixel goes out low byte first, so 0x123456 is stored as blue 0x56, green 0x34, red
    // 0x12.
    for (std::uint32_t rgb : row) {
      out.push_back((unsigned char)rgb);
      out.push_back((unsigned char)(rgb >> 8));
      out.push_back((unsigned char)(rgb >> 16));
    }
    // Three pixels take 9 bytes; 3 bytes of padding bring each row to a multiple of 4.
    for (int pad = 0; pad < 3; ++pad) out.push_back(0);
  }
  return out;
}

QStringList buttonTexts(QButtonGroup* group) {
  QStringList texts;
  for (QAbstractButton* button : group->buttons()) texts << button->text();
  return texts;
}

class CastDialogs : public ::testing::Test {
protected:
  // The recording view collects the update hints the document sends; TearDown removes it before
  // the document goes.
  void SetUp() override {
    widget_test::application();
    doc.addView(&view);
  }
  void TearDown() override { doc.removeView(&view); }
  memberdata& cast() { return *doc.engine()->cast; }

  studio::MemoryClipboard clipboard;
  studio_test::FakePrompts prompts;
  // The clipboard and prompts are declared before the document, so they are constructed first and
  // outlive it.
  CTavrinexDoc doc{clipboard, prompts};
  studio_test::RecordingView view;
};

TEST_F(CastDialogs, ImageMemberDialogShowsItsTextsAndOkStoresPickAndDial) {
  const auto bmp = smallBmp();
  ASSERT_EQ(cast().SetMember(4, bmp.data(), bmp.size(), 0), 1);
  // Rotation 10 and white as the transparent colour: the dialog shows the white choice with
  // channel values 255, not editable until the chosen-colour option is on.
  cast().SetMemberInfo(4, 10, 0x00FFFFFF);
  ImageMemberDialog dialog(doc, 4);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("画像データのプロパティ"));
  EXPECT_EQ(buttonTexts(dialog.transparencyRadios()), (QStringList{"無し", "黒", "白", "指定色"}));
  EXPECT_TRUE(dialog.transparencyRadios()->button(int(studio::Transparency::White))->isChecked());
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(dialog.channelBar(i)->isEnabled());
    EXPECT_EQ(dialog.channelBar(i)->value(), 255);
    EXPECT_EQ(dialog.channelEdit(i)->text(), QStringLiteral("255"));
  }
  EXPECT_EQ(dialog.labelList()->item(0)->text(), QStringLiteral("無し"));
  EXPECT_EQ(dialog.rotationSpin()->value(), 10);

  // A click on the third pixel of the picture picks its colour.
  QTest::mouseClick(dialog.pictureArea()->pane(), Qt::LeftButton, {}, QPoint(2, 0));
  // Clicking pixel (2, 0), the 0x123456 one in the top row, selects the chosen-colour option and
  // enables the channel controls; channel 0 is red.
  EXPECT_TRUE(dialog.transparencyRadios()->button(int(studio::Transparency::Chosen))->isChecked());
  EXPECT_TRUE(dialog.channelBar(0)->isEnabled());
  EXPECT_EQ(dialog.channelEdit(0)->text(), QStringLiteral("18"));  // 0x12
  // A click left of the dial's centre turns the member to 270 degrees.
  RotationDial* dial = dialog.dial();
  QTest::mouseClick(dial, Qt::LeftButton, {}, dial->rect().center() - QPoint(20, 0));
  EXPECT_EQ(dialog.rotationSpin()->value(), 270);

  dialog.accept();
  int rotation = 0;
  COLORREF transparent = 0;
  cast().GetMemberInfo(4, &rotation, &transparent);
  EXPECT_EQ(rotation, 270);
  EXPECT_EQ(transparent, RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(cast().GetLabeldata(4), -1);
  // Accepting sends one hint naming stage and cast together.
  EXPECT_EQ(view.hints, (std::vector<int>{studio::UpdateStage | studio::UpdateCast}));
}

TEST_F(CastDialogs, TextMemberDialogPreviewsWhatOkStores) {
  TextMemberDialog dialog(doc, 6);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("テキストメンバーのプロパティ"));
  auto* tabs = dialog.findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("テキストの情報"));
  EXPECT_EQ(buttonTexts(dialog.alignmentRadios()), (QStringList{"左寄せ", "中央", "右寄せ"}));
  EXPECT_EQ(buttonTexts(dialog.colorModeRadios()), (QStringList{"単色", "グラデーション"}));
  EXPECT_EQ(dialog.shadowBox()->text(), QStringLiteral("影"));
  EXPECT_EQ(dialog.outlineBox()->text(), QStringLiteral("縁"));
  EXPECT_EQ(dialog.styleBox(0)->text(), QStringLiteral("太字"));
  EXPECT_GT(dialog.faceBox()->count(), 0);
  EXPECT_EQ(dialog.shadowSlider()->maximum(), 5);

  // The line break is stored as CRLF in CP932, as the GetText check shows.
  dialog.textEdit()->setPlainText(QStringLiteral("縁取り\n二行"));
  dialog.sizeBox()->setValue(28);
  dialog.outlineBox()->setChecked(true);
  dialog.outlineSlider()->setValue(3);
  dialog.shadowBox()->setChecked(true);
  dialog.styleBox(0)->setChecked(true);
  // The second colour mode, stored as gradient 1.
  dialog.colorModeRadios()->button(1)->click();
  QApplication::processEvents();  // the burst of changes renders once, posted
  const QImage preview = dialog.preview()->picture();
  ASSERT_FALSE(preview.isNull());

  dialog.accept();
  EXPECT_TRUE(dialog.stored());
  EXPECT_EQ(platform::cp932ToUtf8(cast().GetText(6)), "縁取り\r\n二行");
  int gradient = 0, shadow = 0, outline = 0;
  cast().GetTextInfo(6, &gradient, &shadow, &outline);
  EXPECT_EQ(gradient, 1);
  EXPECT_EQ(shadow, 1);
  EXPECT_EQ(outline, 3);
  LOGFONTA font{};
  cast().GetTextFont(6, &font);
  EXPECT_EQ(font.lfWeight, 700);
  // The stored member size equals the preview picture's, so the preview shows what OK stores.
  EXPECT_EQ(cast().GetMemberSize(6), CSize(preview.width(), preview.height()));
}

TEST_F(CastDialogs, SoundDialogListsAddsAndDeletesSounds) {
  const std::string dir = widget_test::scratchDir("sound-dialog");
  // The Add button takes its file from prompts.openPath, so a real wave file is written there
  // first.
  prompts.openPath = dir + "/チャイム.wav";
  const auto wave = wavefixture::pcmWave(2, 22050, 16, 400);
  std::ofstream(prompts.openPath, std::ios::binary)
      .write(reinterpret_cast<const char*>(wave.data()), std::streamsize(wave.size()));
  SoundDialog dialog(doc, prompts);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("音声データの登録"));
  ReportList* list = dialog.list();
  EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("ファイル名"));
  EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("情報"));
  // Before any sound is added the list holds a single row for silence.
  ASSERT_EQ(list->topLevelItemCount(), 1);
  EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("無音"));

  QStringList buttons;
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) buttons << button->text();
  EXPECT_EQ(buttons, (QStringList{"OK", "ｷｬﾝｾﾙ", "追加", "削除", "再生", "停止"}));
  // Clicks every button whose text matches.
  auto press = [&](const QString& text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
      if (button->text() == text) QTest::mouseClick(button, Qt::LeftButton);
    }
  };
  press(QStringLiteral("追加"));
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("チャイム.wav"));
  EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("22050 Hz 16 ビット ステレオ"));
  // Adding changes only the dialog's list; wave slot 0 stays empty until OK.
  EXPECT_EQ(cast().wave[0].Get(), 0) << "the project changes on OK";

  list->setCurrentItem(list->topLevelItem(1));
  // Deletes the selected row, leaving only the silence row.
  press(QStringLiteral("削除"));
  EXPECT_EQ(list->topLevelItemCount(), 1);

  // OK: one step that undo and redo take back and forth.
  press(QStringLiteral("追加"));
  // OK stores the added sound as one undo step under the dialog's title.
  press(QStringLiteral("OK"));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(cast().wave[0].Get(), 1);
  EXPECT_EQ(doc.UndoName(), "音声データの登録");
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(cast().wave[0].Get(), 0);
  ASSERT_TRUE(doc.Redo());
  EXPECT_EQ(platform::cp932ToUtf8(cast().wave[0].GetWavName()), "チャイム.wav");
}

class CastDialogWiring : public widget_test::AppTest {};

TEST_F(CastDialogWiring, SoundCommandOpensTheDialogAndOkUpdatesEverything) {
  QAction* command = app->mainFrame()->action(command::kSoundRegistration);
  ASSERT_TRUE(command->isEnabled());
  studio_test::RecordingView recorder;
  app->document().addView(&recorder);
  QString title;
  // The zero-delay timer fires inside the modal loop that trigger starts, so it finds and accepts
  // the dialog, and trigger returns only after that.
  QTimer::singleShot(0, [&] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      title = dialog->windowTitle();
      dialog->accept();
    }
  });
  command->trigger();
  app->document().removeView(&recorder);
  EXPECT_EQ(title, QStringLiteral("音声データの登録"));
  // The sound dialog's OK sends one UpdateAll hint.
  EXPECT_EQ(recorder.hints, (std::vector<int>{studio::UpdateAll}));
}

TEST_F(CastDialogWiring, InformationWindowFollowsEveryUpdate) {
  InformationPanel* panel = app->view()->informationPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->parentWidget(), app->view()->informationWindow());
  ReportList* list = panel->list();
  // Row 1 names the selected track, with -1 shown as the background, row 2 the current frame and
  // row 3 the zoom.
  ASSERT_EQ(list->topLevelItemCount(), 16);
  EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("ステージ"));
  EXPECT_EQ(list->topLevelItem(5)->text(0), QStringLiteral("選択フレーム"));
  CTavrinexDoc& doc = app->document();
  doc.SelectedTrack = -1;
  doc.CurrentFrame = 42;
  doc.ZoomPercent = 200;
  // The update makes the panel read these values from the document again.
  doc.UpdateAllViews(studio::UpdateTimelineScroll);
  EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("背景"));
  EXPECT_EQ(list->topLevelItem(2)->text(1), QStringLiteral("42"));
  EXPECT_EQ(list->topLevelItem(3)->text(1), QStringLiteral("200%"));
}

}  // namespace
