#pragma once
// "スクリーンセーバーのコンフィグ画面設定": shows the config-screen picture
// an exported screen saver will carry and lets the user choose another.

#include <QDialog>

#include "studio/shell/export_command.h"

class QPushButton;

class ConfigPictureDialog : public QDialog {
  Q_OBJECT
public:
  ConfigPictureDialog(CTavEngine& configEngine, studio::UserPrompts& prompts, QWidget* parent);

  QPushButton* chooseButton() const { return m_choose; }
  QPushButton* okButton() const { return m_ok; }
  QPushButton* cancelButton() const { return m_cancel; }
  // The picture area's size: that of the default picture.
  static constexpr int kAreaWidth = 400;
  static constexpr int kAreaHeight = 110;

private:
  void OnChoose();

  CTavEngine& m_engine;
  studio::UserPrompts& m_prompts;
  studio::ConfigPictureModel m_model;
  QWidget* m_area = nullptr;
  QPushButton* m_choose = nullptr;
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
};
