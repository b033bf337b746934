#pragma once
// "タイムライン自動作成ウィザード": the scripts found, and OK to run the chosen one.

#include <QDialog>
#include <vector>

#include "studio/wizard/script_files.h"

class QListWidget;
class CTavrinexDoc;

class ScriptListDialog : public QDialog {
  Q_OBJECT
public:
  ScriptListDialog(QWidget* parent, CTavrinexDoc& doc, std::vector<wizard::ScriptEntry> scripts);

  void accept() override;
  const wizard::WizardOutcome& outcome() const { return m_outcome; }

private:
  CTavrinexDoc& m_doc;
  std::vector<wizard::ScriptEntry> m_scripts;
  QListWidget* m_list = nullptr;
  wizard::WizardOutcome m_outcome;
};
