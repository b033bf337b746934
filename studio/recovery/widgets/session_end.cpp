/*
 * SIGTERM and SIGHUP run a handler that only writes a byte to a non-blocking pipe. A
 * QSocketNotifier on the read end then calls signalled in the event loop, which drains the pipe
 * and runs keep, then end. The desktop session's end arrives as commitDataRequest; commitData may
 * ask the save question and cancel the shutdown, and otherwise keeps. The pipe is one static pair,
 * created once and shared by every instance.
 */
#include "studio/recovery/widgets/session_end.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

namespace {

// The handler only wakes the event loop; the work happens there, where it
// is safe to touch the document.
int g_wakePipe[2] = {-1, -1};

// Calls only write, so the handler stays async-signal-safe; errno is restored so the interrupted
// code sees its own value.
void wakeEventLoop(int) {
  const int saved = errno;
  const char byte = 1;
  // With the non-blocking pipe full the byte is dropped, but the bytes already waiting still wake
  // the loop.
  [[maybe_unused]] ssize_t written = ::write(g_wakePipe[1], &byte, 1);
  errno = saved;
}

void catchEndingSignals(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // SA_RESTART makes interrupted system calls resume rather than fail with EINTR.
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGHUP, &action, nullptr);
}

}  // namespace

SessionEnd::SessionEnd(Actions actions, QObject* parent)
    : QObject(parent), m_actions(std::move(actions)) {
  // The pipe is created only on first use; O_CLOEXEC keeps it out of child programs. If pipe2
  // fails, no handlers are installed and the signals keep their default action.
  if (g_wakePipe[0] < 0 && ::pipe2(g_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    qWarning("no pipe for the ending signals");
  } else {
    m_notifier = new QSocketNotifier(g_wakePipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SessionEnd::signalled);
    catchEndingSignals(wakeEventLoop);
  }
  if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    // A direct connection runs commitData inside the signal emission, while the session manager
    // waits for the answer.
    connect(gui, &QGuiApplication::commitDataRequest, this, &SessionEnd::commitData,
            Qt::DirectConnection);
  }
}

SessionEnd::~SessionEnd() {
  // A signal after this ends the program as it would have without us.
  catchEndingSignals(SIG_DFL);
}

void SessionEnd::signalled() {
  char bytes[16];
  // Reads until the pipe is empty (read then fails with EAGAIN), so several signals lead to one
  // keep and end.
  while (::read(g_wakePipe[0], bytes, sizeof bytes) > 0) {
  }
  m_actions.keep();
  m_actions.end();
}

void SessionEnd::commitData(QSessionManager& manager) {
  if (manager.allowsInteraction()) {
    const bool go = m_actions.askToSave();
    // The interaction is given up as soon as the question is answered.
    manager.release();
    if (!go) {
      // Cancelling asks the session manager to stop the logout; keep does not run.
      manager.cancel();
      return;
    }
  }
  m_actions.keep();
}
