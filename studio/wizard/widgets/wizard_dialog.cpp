/*
 * Runs the wizard end to end: builds the script folder list from the application folder and the
 * XDG_DATA_HOME and HOME variables, shows the list dialog, then warns with the outcome's message
 * if there is one and returns whether the score changed.
 */
#include "studio/wizard/widgets/wizard_dialog.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "studio/shell/app_info.h"
#include "studio/wizard/script_files.h"
#include "studio/wizard/widgets/script_list_dialog.h"

bool runTimelineWizard(QWidget* parent, CTavrinexDoc& doc) {
  const std::vector<std::string> folders =
      wizard::scriptFolders(QCoreApplication::applicationDirPath().toStdString(),
                            qEnvironmentVariable("XDG_DATA_HOME").toStdString(),
                            qEnvironmentVariable("HOME").toStdString());
  ScriptListDialog dialog(parent, doc, wizard::findScripts(folders));
  dialog.exec();
  const wizard::WizardOutcome& outcome = dialog.outcome();
  if (!outcome.message.empty()) {
    QMessageBox::warning(parent, QString::fromUtf8(studio::kAppTitle),
                         QString::fromStdString(outcome.message));
  }
  return outcome.changedScore;
}
