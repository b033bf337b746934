#pragma once
// "フレームファンクション": a frame's label name, random jump or sound, one
// kind per tab; the three inputs share one place under the prompt.

#include <QDialog>

#include "studio/timeline/frame_function_model.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QTabBar;

class FrameFunctionDialog : public QDialog {
  Q_OBJECT
public:
  FrameFunctionDialog(CTavrinexDoc& doc, int frame, QWidget* parent);

private:
  void showTab(int tab);
  void onOk();
  void onErase();

  studio::FrameFunctionModel m_model;
  QTabBar* m_tabs = nullptr;
  QLabel* m_prompt = nullptr;
  QStackedWidget* m_inputs = nullptr;
  QLineEdit* m_name = nullptr;
  QListWidget* m_jumps = nullptr;
  QComboBox* m_sounds = nullptr;
};
