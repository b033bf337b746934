#include "studio/shell/widgets/help_opener.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QUrl>

#include "studio/shell/app_info.h"

namespace {

void sayNoHelp(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QString::fromUtf8(studio::kAppTitle), text);
}

}  // namespace

void openHelpPage(const QString& page, QWidget* parent) {
  if (page.isEmpty()) {
    sayNoHelp(parent, QStringLiteral("ヘルプ ファイルが見つかりません。"));
    return;
  }
  const QString noBrowser =
      QStringLiteral("ヘルプを表示するブラウザーが見つかりません。\nヘルプ ファイル: ") + page;
  // The opener tells by its exit code whether a handler took the page; it
  // lives with the application, so closing the window does not stop it.
  auto* opener = new QProcess(QCoreApplication::instance());
  QPointer<QWidget> owner(parent);
  QObject::connect(opener, &QProcess::finished, opener,
                   [opener, owner, noBrowser](int code, QProcess::ExitStatus status) {
                     if (owner && (status != QProcess::NormalExit || code != 0)) {
                       sayNoHelp(owner, noBrowser);
                     }
                     opener->deleteLater();
                   });
  QObject::connect(opener, &QProcess::errorOccurred, opener,
                   [opener, owner, noBrowser](QProcess::ProcessError error) {
                     if (error != QProcess::FailedToStart) return;
                     if (owner) sayNoHelp(owner, noBrowser);
                     opener->deleteLater();
                   });
  opener->start(QStringLiteral("xdg-open"), {QUrl::fromLocalFile(page).toString()});
}
