#pragma once
// "プロジェクト設定": stage size, background, length and speed of the project.

#include <QDialog>
#include <QSpinBox>

#include "studio/shell/project_settings_model.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;
class CTavrinexDoc;

// A number edit whose arrows stay inside a range while typing is free, so a
// typed value out of the range reaches the dialog's own check.
class RangeSpinBox : public QSpinBox {
  Q_OBJECT
public:
  RangeSpinBox(studio::IntRange arrows, QWidget* parent);
  void setTypedText(const QString& text);
  void stepBy(int steps) override;

protected:
  StepEnabled stepEnabled() const override;

private:
  studio::IntRange m_arrows;
};

class ProjectSettingsDialog : public QDialog {
  Q_OBJECT
public:
  ProjectSettingsDialog(CTavrinexDoc& doc, QWidget* parent);

  // The colour the swatch shows, 0x00BBGGRR.
  std::uint32_t workingColor() const { return m_model.color; }

private:
  QWidget* buildSizeGroup();
  QWidget* buildBackgroundGroup();
  QWidget* buildLengthGroup();
  QWidget* buildSpeedGroup();
  void chooseSizeKind(bool fixed);
  void chooseColor();
  void paintSwatch();
  void onOk();

  CTavrinexDoc& m_doc;
  studio::ProjectSettingsModel m_model;
  QButtonGroup* m_sizeKind = nullptr;
  QComboBox* m_fixedSizes = nullptr;
  RangeSpinBox* m_width = nullptr;
  RangeSpinBox* m_height = nullptr;
  QButtonGroup* m_backMode = nullptr;
  QPushButton* m_swatch = nullptr;
  QLineEdit* m_length = nullptr;
  QSlider* m_speed = nullptr;
};

// Runs the dialog over parent; true when OK stored the settings.
bool runProjectSettingsDialog(QWidget* parent, CTavrinexDoc& doc);
