#pragma once
// Acting on a modal window from inside its exec(): the action runs once a
// window of the wanted type is the active modal one.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace widget_test {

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
