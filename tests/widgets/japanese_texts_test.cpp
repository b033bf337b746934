/*
 * Gathers the visible texts of the main window and of the text-member, project-settings and
 * video-export dialogs, together with the generated about and sound-info texts. Every text is
 * checked against a pattern of English words and of English unit suffixes after digits. Planted
 * samples then prove the pattern matches what it is meant to catch, so an empty or broken pattern
 * cannot pass the test.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>

#include "studio/castedit/sound_registration.h"
#include "studio/castedit/widgets/text_member_dialog.h"
#include "studio/shell/app_info.h"
#include "studio/shell/video_export_model.h"
#include "studio/shell/widgets/mainframe.h"
#include "studio/shell/widgets/project_settings_dialog.h"
#include "studio/shell/widgets/video_export_dialog.h"
#include "widget_fixture.h"

namespace {

// English left in texts of our own; names of formats and "OK" are fine.
const QRegularExpression kForbidden(
    QStringLiteral("\\b(BOLD|ITALIC|UNDERLINE|Bold|Italic|Underline|Version|version)\\b|"
                   "\\d\\s*(hz|HZ|bit)\\b"));

// Walks every descendant widget and collects labels, button texts, group titles, dock titles,
// combo items, and each action's text, tool tip and status tip. Empty strings are collected too;
// they never match the pattern.
QStringList textsOf(const QWidget* root) {
  QStringList texts{root->windowTitle()};
  for (const QWidget* widget : root->findChildren<QWidget*>()) {
    if (auto* label = qobject_cast<const QLabel*>(widget)) texts << label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) texts << button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(widget)) texts << box->title();
    if (auto* dock = qobject_cast<const QDockWidget*>(widget)) texts << dock->windowTitle();
    if (auto* combo = qobject_cast<const QComboBox*>(widget)) {
      for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    }
    for (const QAction* action : widget->actions()) {
      texts << action->text() << action->toolTip() << action->statusTip();
    }
  }
  return texts;
}

class StudioJapaneseTexts : public widget_test::AppTest {};

TEST_F(StudioJapaneseTexts, NoEnglishWordsInTheWindowsAndDialogs) {
  CTavrinexDoc& doc = app->document();
  QStringList texts = textsOf(app->mainFrame());
  // The main frame's own actions are not reached through its children, so they are added here.
  for (const QAction* action : app->mainFrame()->actions()) {
    texts << action->text() << action->toolTip() << action->statusTip();
  }
  {
    TextMemberDialog dialog(doc, 0);
    texts << textsOf(&dialog);
  }
  {
    ProjectSettingsDialog dialog(doc, nullptr);
    texts << textsOf(&dialog);
  }
  {
    studio::VideoExportModel model(*doc.engine());
    VideoExportDialog dialog(model, nullptr);
    texts << textsOf(&dialog);
  }
  texts << QString::fromStdString(studio::aboutText("1.0"))
        << QString::fromStdString(studio::soundInfoText(2, 44100, 16))
        << QString::fromStdString(studio::soundInfoText(1, 8000, 8));
  // More than 100 texts shows the collection actually reached the windows and dialogs.
  EXPECT_GT(texts.size(), 100);
  for (const QString& text : texts) {
    EXPECT_FALSE(kForbidden.match(text).hasMatch()) << text.toStdString();
  }
  // The check itself finds what it must.
  for (const char* planted : {"BOLD", "Version 0.1", "44100hz", "16bit"}) {
    EXPECT_TRUE(kForbidden.match(QString::fromUtf8(planted)).hasMatch()) << planted;
  }
}

}  // namespace
