#pragma once
// Helpers for the dialog tests: finding a button by its text, and acting on
// a modal window from inside its exec().

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace widget_test {

inline QPushButton* buttonWithText(QDialog* dialog, const QString& text) {
  for (QPushButton* candidate : dialog->findChildren<QPushButton*>()) {
    if (candidate->text() == text) return candidate;
  }
  return nullptr;
}

// The action runs once a window of the wanted type is the active modal one.

template <class Window>
void onNextModal(std::function<void(Window*)> action) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, action = std::move(action)] {
    auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
    if (!window) return;
    poll->stop();
    poll->deleteLater();
    action(window);
  });
  poll->start();
}

}  // namespace widget_test
