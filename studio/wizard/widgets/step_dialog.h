#pragma once
// The step dialog of an input statement: "<" and ">" change the value, the
// edit box takes a typed number, a member step shows the member's picture.
// "ｷｬﾝｾﾙ" and Escape cancel the whole run.

#include <QDialog>

#include "studio/wizard/script_interpreter.h"

class QLabel;
class QLineEdit;
class CTavrinexDoc;

class StepDialog : public QDialog {
  Q_OBJECT
public:
  StepDialog(QWidget* parent, CTavrinexDoc& doc, wizard::StepModel& step);

private:
  void change(int direction);
  void refresh();

  CTavrinexDoc& m_doc;
  wizard::StepModel& m_step;
  QLabel* m_label = nullptr;
  QLineEdit* m_edit = nullptr;
  QLabel* m_picture = nullptr;
};

// Shows each step of a script in a StepDialog over parent.
class DialogStepPrompt : public wizard::StepPrompt {
public:
  DialogStepPrompt(QWidget* parent, CTavrinexDoc& doc) : m_parent(parent), m_doc(doc) {}
  bool ask(wizard::StepModel& step) override;

private:
  QWidget* m_parent;
  CTavrinexDoc& m_doc;
};
