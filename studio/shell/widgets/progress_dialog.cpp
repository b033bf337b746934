/*
 * Runs a project load, save or export on a worker thread behind a modal window. The constructor
 * chooses a job closure, and the first show starts the thread. The worker's reports pass through
 * DialogReport into the post methods, which queue title and label changes onto the interface
 * thread. During compressed-bitmap writing, a timer polls the atomic member counter that the
 * worker updates. When the job returns, the thread posts WM_PROGRESS_DONE; event then joins the
 * thread and accepts, which ends exec.
 */
#include "studio/shell/widgets/progress_dialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "studio/shell/progress_texts.h"
#include "studio/shell/tavrinex_doc.h"

namespace {

// The member counter is polled ten times a second while watching is on.
constexpr int kTickMs = 100;
constexpr int kTitleBarExtras = 96;

// Passes the worker's reports to the window.
class DialogReport : public studio::ProgressReport {
public:
  // Each override only queues through a post method, so no widget is touched on the worker thread.
  explicit DialogReport(ProgressDialog& dialog) : m_dialog(dialog) {}
  void setCaption(const std::string& caption) override {
    m_dialog.postCaption(QString::fromStdString(caption));
  }
  void selectStatus(int status) override { m_dialog.postStatus(status); }
  void appendMember(int member) override { m_dialog.postMember(member); }
  void watchMemberProgress(bool on) override { m_dialog.postWatch(on); }

private:
  ProgressDialog& m_dialog;
};

}  // namespace

ProgressDialog::ProgressDialog(CTavrinexDoc& doc, studio::ProgressMode mode, CFile& file,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setUp();
  if (mode == studio::ProgressMode::Save) {
    // doc and file are captured by reference, so both must outlive the worker. Results land in
    // m_saved or m_outcome and are read after exec returns.
    m_work = [this, &doc, &file](studio::ProgressReport& report) {
      m_saved = studio::runSaveWorker(doc, file, report, m_progress, &m_fault);
    };
  } else if (mode == studio::ProgressMode::Load) {
    m_work = [this, &doc, &file](studio::ProgressReport& report) {
      m_outcome = studio::runLoadWorker(doc, file, report, &m_fault);
    };
  }
}

ProgressDialog::ProgressDialog(studio::ContainerWrite write, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setUp();
  // The write closure is moved into the job, so the caller's copy is no longer used.
  m_work = [this, write = std::move(write)](studio::ProgressReport& report) {
    m_saved =
        studio::runWriteWorker(studio::ProgressMode::Export, report, m_progress, write, &m_fault);
  };
}

void ProgressDialog::setUp() {
  setModal(true);
  m_text = new QLabel(this);
  // Wide enough for the longest status with a member number behind it.
  int widest = 0;
  // The loop walks status numbers from 0 until the text's first character is zero. Each status is
  // measured with memberSuffix(100) appended.
  for (int status = 0; *studio::progressStatusText(status); ++status) {
    widest = std::max(widest, m_text->fontMetrics().horizontalAdvance(
                                  QString::fromUtf8(studio::progressStatusText(status)) +
                                  QString::fromStdString(studio::memberSuffix(100))));
  }
  // The width never drops below 340 pixels; 8 more pixels are added for the label's margins.
  m_text->setMinimumWidth(std::max(340, widest + 8));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_text);
  m_tick.setInterval(kTickMs);
  connect(&m_tick, &QTimer::timeout, this, &ProgressDialog::showMemberProgress);
}

ProgressDialog::~ProgressDialog() {
  // Destroying a joinable std::thread terminates the program. This join covers a dialog destroyed
  // before the done event was handled.
  if (m_worker.joinable()) m_worker.join();
}

QString ProgressDialog::statusText() const { return m_text->text(); }

void ProgressDialog::postCaption(const QString& caption) {
  QMetaObject::invokeMethod(
      this,
      [this, caption] {
        setWindowTitle(caption);
        // The title bar's font is the window manager's: leave room for a larger
        // one and for the frame's own icon and buttons.
        const int title = fontMetrics().horizontalAdvance(caption) * 5 / 4 + kTitleBarExtras;
        // For a 200-pixel caption this gives 200*5/4+96 = 346. The minimum width only ever grows.
        setMinimumWidth(std::max(minimumWidth(), title));
      },
      Qt::QueuedConnection);
}

void ProgressDialog::postStatus(int status) {
  QMetaObject::invokeMethod(
      this,
      [this, status] { m_text->setText(QString::fromUtf8(studio::progressStatusText(status))); },
      Qt::QueuedConnection);
}

void ProgressDialog::postMember(int member) {
  QMetaObject::invokeMethod(
      this,
      [this, member] {
        // Appends to the current label, so it relies on a postStatus coming first. Two members in
        // a row leave both suffixes.
        m_text->setText(m_text->text() + QString::fromStdString(studio::memberSuffix(member)));
      },
      Qt::QueuedConnection);
}

void ProgressDialog::postWatch(bool on) {
  QMetaObject::invokeMethod(
      this, [this, on] { on ? m_tick.start() : m_tick.stop(); }, Qt::QueuedConnection);
}

void ProgressDialog::showMemberProgress() {
  // Members count from 1; before the first is written there is no number to show.
  const int member = m_progress.load();
  // While ticking, the label is replaced with the compressed-bitmap status each time, dropping any
  // earlier suffix.
  m_text->setText(QString::fromUtf8(studio::progressStatusText(codec::kWriteCompressedBitmaps)) +
                  (member > 0 ? QString::fromStdString(studio::memberSuffix(member)) : QString()));
}

void ProgressDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // showEvent can come again after a hide; the thread is started only once.
  if (!m_started) {
    m_started = true;
    startWorker();
  }
}

void ProgressDialog::startWorker() {
  // With no job, done goes through the same event path the worker uses.
  if (!m_work) {
    // No worker for this mode: the window closes at once.
    QCoreApplication::postEvent(this, new QEvent(WM_PROGRESS_DONE));
    return;
  }
  m_worker = std::thread([this] {
    DialogReport report(*this);
    m_work(report);
    // Posted only after m_work has returned, so every result and fault is already written.
    QCoreApplication::postEvent(this, new QEvent(WM_PROGRESS_DONE));
  });
}

bool ProgressDialog::event(QEvent* event) {
  if (event->type() == WM_PROGRESS_DONE) {
    // The join makes m_saved, m_outcome and m_fault final before accept lets exec return to the
    // caller.
    if (m_worker.joinable()) m_worker.join();
    m_tick.stop();
    accept();
    return true;
  }
  return QDialog::event(event);
}
