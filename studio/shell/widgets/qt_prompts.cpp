/*
 * Puts the document logic's prompts on Qt: message boxes, yes/no and save questions, and file
 * dialogs for opening, saving and importing pictures. Each one runs modally on the parent window
 * given to QtPrompts. qtFileFilter turns the "name|patterns" filter string into Qt's "name
 * (patterns);;..." form before any chooser sees it. The picture chooser adds a keep-size check
 * box, read from the profile when one is set and written back to it on OK. Cancelling a chooser
 * gives an empty path or list.
 */
#include "studio/shell/widgets/qt_prompts.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QStringList>

#include "studio/shell/app_info.h"
#include "studio/shell/import_settings.h"

namespace {

QMessageBox::Icon qtIcon(studio::MessageIcon icon) {
  switch (icon) {
    case studio::MessageIcon::None:
      return QMessageBox::NoIcon;
    case studio::MessageIcon::Stop:
      return QMessageBox::Critical;
    case studio::MessageIcon::Warning:
      return QMessageBox::Warning;
    case studio::MessageIcon::Information:
      return QMessageBox::Information;
  }
  // Reached only for a value outside the enum's four names; such an icon shows as none.
  return QMessageBox::NoIcon;
}

QString appTitle() { return QString::fromUtf8(studio::kAppTitle); }

}  // namespace

QString qtFileFilter(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList entries;
  // Entries come in name/patterns pairs; a lone name at the end with no patterns is dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    // An empty name is the "||" that ends the list, so nothing after it is read. Example:
    // "Pictures (*.png;*.bmp)|*.png;*.bmp||" gives the single entry "Pictures (*.png *.PNG *.bmp
    // *.BMP)".
    if (parts[i].isEmpty()) break;
    QStringList patterns;
    for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      const QString trimmed = pattern.trimmed();
      patterns << trimmed;
      if (trimmed.toUpper() != trimmed) patterns << trimmed.toUpper();
    }
    // Qt reads the patterns from the last parentheses of an entry.
    QString name = parts[i];
    const int open = name.lastIndexOf(QLatin1Char('('));
    // A name beginning with "(" has open 0 and is kept whole, since cutting there would leave no
    // name.
    if (open > 0) name = name.left(open).trimmed();
    entries << name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return entries.join(QStringLiteral(";;"));
}

void QtPrompts::message(const std::string& text, studio::MessageIcon icon) {
  QMessageBox box(qtIcon(icon), appTitle(), QString::fromStdString(text), QMessageBox::Ok,
                  m_parent);
  box.exec();
}

std::string QtPrompts::chooseFileToOpen(const std::string& filter) {
  return QFileDialog::getOpenFileName(m_parent, QString(), QString(), qtFileFilter(filter))
      .toStdString();
}

std::string QtPrompts::choosePictureToOpen(const std::string& filter, bool* keepSize) {
  const std::vector<std::string> paths = pictureDialog(filter, keepSize, false);
  return paths.empty() ? std::string() : paths.front();
}

std::vector<std::string> QtPrompts::choosePicturesToOpen(const std::string& filter,
                                                         bool* keepSize) {
  return pictureDialog(filter, keepSize, true);
}

std::vector<std::string> QtPrompts::pictureDialog(const std::string& filter, bool* keepSize,
                                                  bool several) {
  // Qt's own dialog, since the desktop's cannot take a check box.
  QFileDialog dialog(m_parent, QString(), QString(), qtFileFilter(filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  auto* keep = new QCheckBox(QString::fromUtf8(kKeepSizeText), &dialog);
  // Unticked when there is no profile; otherwise the profile's last choice.
  keep->setChecked(m_profile && studio::loadKeepPictureSize(*m_profile));
  // When the dialog's layout is a grid, the box goes on a new row under it, across every column;
  // otherwise it is not put in the layout.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    grid->addWidget(keep, grid->rowCount(), 0, 1, grid->columnCount());
  }
  *keepSize = false;
  // keepSize was cleared first, so a cancelled or empty choice reports false and leaves the
  // profile untouched.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  *keepSize = keep->isChecked();
  if (m_profile) studio::saveKeepPictureSize(*m_profile, *keepSize);
  std::vector<std::string> paths;
  for (const QString& path : dialog.selectedFiles()) paths.push_back(path.toStdString());
  return paths;
}

std::string QtPrompts::chooseFileToSave(const std::string& filter, const std::string& extension,
                                        const std::string& suggested) {
  // Starts on the first filter; the filter chosen is not passed back.
  int first = 0;
  return chooseFileOfKindToSave(filter, extension, suggested, &first);
}

std::string QtPrompts::chooseFileOfKindToSave(const std::string& filter,
                                              const std::string& extension,
                                              const std::string& suggested, int* filterIndex) {
  const QStringList filters = qtFileFilter(filter).split(QStringLiteral(";;"));
  QFileDialog dialog(m_parent, QString(), QString::fromStdString(suggested));
  dialog.setNameFilters(filters);
  // filterIndex is in and out: an index outside the list leaves Qt's default filter, and on OK it
  // becomes the chosen filter's index (-1 if the name matches none).
  if (*filterIndex >= 0 && *filterIndex < filters.size())
    dialog.selectNameFilter(filters[*filterIndex]);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QString::fromStdString(extension));
  // Clearing the option keeps Qt's question before an existing file is overwritten.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  *filterIndex = int(filters.indexOf(dialog.selectedNameFilter()));
  return dialog.selectedFiles().first().toStdString();
}

bool QtPrompts::confirm(const std::string& text) {
  // No is the default button, and any answer but Yes gives false.
  return QMessageBox::warning(m_parent, appTitle(), QString::fromStdString(text),
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) == QMessageBox::Yes;
}

studio::SaveAnswer QtPrompts::askToSave(const std::string& title) {
  // The question reads "Save the changes to <title>?".
  const QString text = QString::fromStdString(title) + QStringLiteral(" への変更を保存しますか?");
  auto answer = QMessageBox::question(m_parent, appTitle(), text,
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                      QMessageBox::Yes);
  if (answer == QMessageBox::Yes) return studio::SaveAnswer::Save;
  if (answer == QMessageBox::No) return studio::SaveAnswer::Discard;
  // Cancel, and closing the box, both come here.
  return studio::SaveAnswer::Cancel;
}
