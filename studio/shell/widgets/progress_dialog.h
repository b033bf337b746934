#pragma once
// The small modal window shown while a project is read or written: a worker
// thread does the work and reports each step; when it is done it posts
// WM_PROGRESS_DONE and the window closes itself on the interface thread.

#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <atomic>
#include <functional>
#include <thread>

#include "engine/codec/container.h"
#include "platform/file.h"
#include "studio/shell/progress_texts.h"
#include "studio/shell/project_io.h"

class QLabel;
class CTavrinexDoc;

// The worker's "done" message.
inline constexpr QEvent::Type WM_PROGRESS_DONE = QEvent::Type(0x8006);

class ProgressDialog : public QDialog {
  Q_OBJECT
public:
  ProgressDialog(CTavrinexDoc& doc, studio::ProgressMode mode, CFile& file, QWidget* parent);
  // Export: write is handed the hooks that report each chunk.
  ProgressDialog(studio::ContainerWrite write, QWidget* parent);
  ~ProgressDialog() override;

  bool saved() const { return m_saved; }
  codec::ReadOutcome outcome() const { return m_outcome; }
  // What the worker threw, None when it returned.
  studio::WorkerFault fault() const { return m_fault; }
  QString statusText() const;

  // Worker reports, queued to the interface thread.
  void postCaption(const QString& caption);
  void postStatus(int status);
  void postMember(int member);
  void postWatch(bool on);

protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

public slots:
  // The worker owns the window until it is done: Esc does nothing.
  void reject() override {}

private:
  void setUp();
  void startWorker();
  void showMemberProgress();

  // Runs on the worker thread.
  std::function<void(studio::ProgressReport&)> m_work;
  QLabel* m_text = nullptr;
  QTimer m_tick;
  std::atomic<int> m_progress{0};
  std::thread m_worker;
  bool m_started = false;
  bool m_saved = false;
  codec::ReadOutcome m_outcome = codec::ReadOutcome::Loaded;
  studio::WorkerFault m_fault = studio::WorkerFault::None;
};
