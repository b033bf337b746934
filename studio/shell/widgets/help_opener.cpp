/*
 * Opens a help page through xdg-open in a detached QProcess, and shows the help notice box when
 * there is no page, the opener cannot start, or it exits abnormally or with a non-zero code. The
 * notice is modal and deletes itself on close. Its optional button copies the help file's path to
 * the clipboard.
 */
#include "studio/shell/widgets/help_opener.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

#include "studio/shell/app_info.h"
#include "studio/shell/help_notice.h"

namespace {

void sayNoHelp(QWidget* parent, const QString& page) {
  QMessageBox* box = helpNoticeBox(page, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->exec();
}

}  // namespace

// The box is returned unshown and with no delete-on-close set; ownership stays with the caller,
// apart from any parent.
QMessageBox* helpNoticeBox(const QString& page, QWidget* parent) {
  const studio::HelpNotice notice = studio::helpNotice(page.toStdString());
  auto* box = new QMessageBox(QMessageBox::Information, QString::fromUtf8(studio::kAppTitle),
                              QString::fromStdString(notice.text), QMessageBox::Ok, parent);
  // The path can be selected with the mouse too.
  box->setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (!notice.pathToCopy.empty()) {
    QPushButton* copy =
        box->addButton(QString::fromUtf8(studio::kCopyHelpPathButton), QMessageBox::ActionRole);
    const QString path = QString::fromStdString(notice.pathToCopy);
    QObject::connect(copy, &QPushButton::clicked, box,
                     [path] { QGuiApplication::clipboard()->setText(path); });
  }
  return box;
}

void openHelpPage(const QString& page, QWidget* parent) {
  // An empty page means nothing is installed, so the notice appears at once without starting a
  // process.
  if (page.isEmpty()) {
    sayNoHelp(parent, page);
    return;
  }
  // The opener tells by its exit code whether a handler took the page; it
  // lives with the application, so closing the window does not stop it.
  auto* opener = new QProcess(QCoreApplication::instance());
  // A QPointer goes null when the window closes, so late signals show no box over a window that is
  // gone.
  QPointer<QWidget> owner(parent);
  QObject::connect(opener, &QProcess::finished, opener,
                   [opener, owner, page](int code, QProcess::ExitStatus status) {
                     if (owner && (status != QProcess::NormalExit || code != 0)) {
                       sayNoHelp(owner, page);
                     }
                     opener->deleteLater();
                   });
  QObject::connect(opener, &QProcess::errorOccurred, opener,
                   [opener, owner, page](QProcess::ProcessError error) {
                     // Only FailedToStart is handled here, because in that case Qt emits no
                     // finished; for other errors the finished handler reports the result and
                     // deletes the process.
                     if (error != QProcess::FailedToStart) return;
                     if (owner) sayNoHelp(owner, page);
                     opener->deleteLater();
                   });
  opener->start(QStringLiteral("xdg-open"), {QUrl::fromLocalFile(page).toString()});
}
