#pragma once
// "動画として書き出す": the dialog of format, GIF quality, length, seed and size, the
// progress window with its cancel button, and the command's steps on screen.

#include <QDialog>
#include <QTimer>

#include "studio/shell/video_export_model.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

class VideoExportDialog : public QDialog {
  Q_OBJECT
public:
  VideoExportDialog(studio::VideoExportModel& model, QWidget* parent);

private:
  QWidget* buildFormatGroup();
  QWidget* buildLengthGroup();
  QWidget* buildPictureGroup();
  QLineEdit* addEdit(const QString& text, const char* name, int width);
  void enableLengthFields();
  void enableGifQuality();
  void onOk();

  studio::VideoExportModel& m_model;
  QButtonGroup* m_format = nullptr;
  QSpinBox* m_gifQuality = nullptr;
  QButtonGroup* m_length = nullptr;
  QLineEdit* m_seconds = nullptr;
  QLineEdit* m_first = nullptr;
  QLineEdit* m_last = nullptr;
  QLineEdit* m_seed = nullptr;
  QLineEdit* m_width = nullptr;
  QLineEdit* m_height = nullptr;
};

// Shows how far the job is and closes itself when it is done; "ｷｬﾝｾﾙ" and
// closing the window cancel it.
class VideoExportProgress : public QDialog {
  Q_OBJECT
public:
  VideoExportProgress(studio::VideoExportJob& job, QWidget* parent);

public slots:
  void reject() override;

private:
  void poll();

  studio::VideoExportJob& m_job;
  QProgressBar* m_bar = nullptr;
  QPushButton* m_cancel = nullptr;
  QTimer m_timer;
};

class QtVideoExportSteps : public studio::VideoExportSteps {
public:
  explicit QtVideoExportSteps(QWidget* parent) : m_parent(parent) {}
  bool runDialog(studio::VideoExportModel& model) override;
  void runProgress(studio::VideoExportJob& job) override;

private:
  QWidget* m_parent;
};
