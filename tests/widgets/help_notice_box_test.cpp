/*
 * Checks the help notice box. Given a help file path, it names the path in its text and offers a
 * second button that copies the path to the clipboard. Given an empty path, it has a single button
 * and no copy button.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

#include "studio/shell/widgets/help_opener.h"
#include "widget_fixture.h"

namespace {

// Returns null when no button has the text, or when the matching button is not a QPushButton.
QPushButton* buttonNamed(QMessageBox& box, const QString& text) {
  for (QAbstractButton* button : box.buttons()) {
    if (button->text() == text) return qobject_cast<QPushButton*>(button);
  }
  return nullptr;
}

TEST(HelpNoticeBox, CopiesTheHelpFilePathOnlyWhenThereIsOne) {
  widget_test::application();
  const QString copyText = QStringLiteral("パスをコピー");
  const QString page = QStringLiteral("/usr/share/doc/tavrin/ヘルプ.html");
  // The clipboard is filled first, so the copy shows up as a change.
  QGuiApplication::clipboard()->setText(QStringLiteral("前の内容"));

  std::unique_ptr<QMessageBox> box(helpNoticeBox(page, nullptr));
  EXPECT_TRUE(box->text().contains(page)) << box->text().toStdString();
  EXPECT_EQ(box->buttons().size(), 2);
  QPushButton* copy = buttonNamed(*box, copyText);
  ASSERT_NE(copy, nullptr);
  copy->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), page);

  std::unique_ptr<QMessageBox> missing(helpNoticeBox(QString(), nullptr));
  // An empty path leaves only one button.
  EXPECT_EQ(missing->buttons().size(), 1);
  EXPECT_EQ(buttonNamed(*missing, copyText), nullptr);
}

}  // namespace
