// Qt's own dialogs and buttons in Japanese once its translations are loaded,
// and Qt's English when the translation file is missing.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTranslator>
#include <fstream>

#include "studio/shell/widgets/qt_translations.h"
#include "widget_fixture.h"

namespace {

// Each test starts and ends with no QTranslator under the application and the system locale as the
// default, so a loaded Japanese translation cannot carry over into other tests.
class StudioQtTranslations : public ::testing::Test {
protected:
  void SetUp() override { dropTranslators(); }
  void TearDown() override { dropTranslators(); }
  static void dropTranslators() {
    // Only translators parented to the application are found; the missing-file test uses the same
    // lookup to show that a failed load leaves none behind.
    for (QTranslator* translator : widget_test::application().findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
    // Restores the default locale, which a successful load sets to Japanese.
    QLocale::setDefault(QLocale::system());
  }
};

// Every text of the dialog's labels and buttons.
QStringList shownTexts(const QWidget& dialog) {
  // Labels and buttons are gathered into one list so a failure message can print every text the
  // dialog shows.
  QStringList texts;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
  for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
    texts << button->text();
  }
  return texts;
}

// The dialog offers "キャンセル" and none of Qt's English texts.
void expectJapanese(const QWidget& dialog, std::initializer_list<const char*> english) {
  const QStringList texts = shownTexts(dialog);
  EXPECT_TRUE(texts.contains(QStringLiteral("キャンセル"))) << texts.join('|').toStdString();
  for (const char* text : english) {
    // contains on a QStringList matches whole entries, so a translated text that merely includes
    // an English word does not fail.
    EXPECT_FALSE(texts.contains(QString::fromLatin1(text)))
        << text << " in " << texts.join('|').toStdString();
  }
}

// A throwaway message box reports whatever text the installed translators currently give its
// Cancel button.
QString cancelText() {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("t"), QStringLiteral("x"),
                  QMessageBox::Ok | QMessageBox::Cancel);
  return box.button(QMessageBox::Cancel)->text();
}

TEST_F(StudioQtTranslations, FileDialogsAndMessageBoxesSpeakJapanese) {
  ASSERT_TRUE(loadQtJapanese());
  QMessageBox box(QMessageBox::Warning, QStringLiteral("t"), QStringLiteral("x"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
  // OK reads the same in both languages, so only the other buttons show that the translation is in
  // use.
  EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
  // startsWith accepts any text that follows the word, for the Yes and No buttons.
  EXPECT_TRUE(box.button(QMessageBox::Yes)->text().startsWith(QStringLiteral("はい")))
      << box.button(QMessageBox::Yes)->text().toStdString();
  EXPECT_TRUE(box.button(QMessageBox::No)->text().startsWith(QStringLiteral("いいえ")))
      << box.button(QMessageBox::No)->text().toStdString();

  for (const auto mode : {QFileDialog::AcceptSave, QFileDialog::AcceptOpen}) {
    QFileDialog dialog;
    // A native dialog has no Qt child widgets to read, so Qt's own dialog is requested.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    expectJapanese(dialog, {"File &name:", "Files of type:", "&Save", "&Open", "Cancel", "Look in:"});
  }

  QColorDialog colours;
  colours.setOption(QColorDialog::DontUseNativeDialog);
  expectJapanese(colours, {"&Basic colors", "&Custom colors", "&Add to Custom Colors", "Cancel"});
  EXPECT_EQ(QLocale().language(), QLocale::Japanese);
}

TEST_F(StudioQtTranslations, AMissingOrBrokenFileKeepsQtsEnglish) {
  const std::string dir = widget_test::scratchDir("qt-translations");
  // An empty scratch directory holds no translation file, so the load must fail.
  EXPECT_FALSE(loadQtJapanese(QString::fromStdString(dir)));
  std::ofstream(dir + "/qtbase_ja.qm") << "not a translation file";
  // A file with the expected name but invalid content must fail the same way.
  EXPECT_FALSE(loadQtJapanese(QString::fromStdString(dir)));
  EXPECT_TRUE(widget_test::application().findChildren<QTranslator*>().isEmpty());
  EXPECT_EQ(cancelText(), QStringLiteral("Cancel"));
}

}  // namespace
