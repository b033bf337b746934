#pragma once
// Ends the program promptly when the system asks: SIGTERM (a logout, a
// shutdown), SIGHUP (the terminal went away) and the desktop session's end.
// Unsaved changes go into a recovery copy and the settings are written
// before the program ends; at a logout the save question comes only where
// the session manager lets the program ask.

#include <QObject>
#include <functional>

class QSessionManager;
class QSocketNotifier;

class SessionEnd : public QObject {
  Q_OBJECT
public:
  struct Actions {
    // The save question; false when the user cancels.
    std::function<bool()> askToSave;
    // Writes the recovery copy and the settings.
    std::function<void()> keep;
    // Ends the program without further questions.
    std::function<void()> end;
  };
  explicit SessionEnd(Actions actions, QObject* parent = nullptr);
  ~SessionEnd() override;

private:
  void signalled();
  void commitData(QSessionManager& manager);

  Actions m_actions;
  QSocketNotifier* m_notifier = nullptr;
};
