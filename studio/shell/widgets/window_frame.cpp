#include "studio/shell/widgets/window_frame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

constexpr const char* kFitterName = "windowFrameFit";

// Waits for the frame's size and then fits the client into the rectangle.
class FrameFit : public QObject {
public:
  FrameFit(QWidget* window, const CRect& frame, bool fixedSize)
      : QObject(window), m_window(window), m_frame(frame), m_fixed(fixedSize) {
    setObjectName(QString::fromLatin1(kFitterName));
    window->installEventFilter(this);
  }

  // The frame is known (or there is none to wait for).
  bool frameKnown() const {
    if (!m_window->isVisible()) return false;
    // On X11 a mapped window learns its frame a little later from the window manager.
    return !frameMargins().isNull() || QGuiApplication::platformName() != QLatin1String("xcb");
  }

  void apply(const QMargins& margins) {
    const QSize client(std::max(1, int(m_frame.Width()) - margins.left() - margins.right()),
                       std::max(1, int(m_frame.Height()) - margins.top() - margins.bottom()));
    if (m_fixed) {
      m_window->setFixedSize(client);
    } else {
      m_window->resize(client);
    }
    m_window->move(m_frame.left, m_frame.top);
  }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WindowActivate:
        if (!m_done && frameKnown()) {
          m_done = true;  // before moving: the move sends events of its own
          apply(frameMargins());
          m_window->removeEventFilter(this);
          deleteLater();
        }
        break;
      default:
        break;
    }
    return false;
  }

private:
  QMargins frameMargins() const {
    const QWindow* handle = m_window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
  }

  QPointer<QWidget> m_window;
  CRect m_frame;
  bool m_fixed;
  bool m_done = false;
};

}  // namespace

void placeWindowFrame(QWidget* window, const CRect& frame, bool fixedSize) {
  // A newer placement replaces one still waiting for its frame.
  if (auto* waiting = window->findChild<FrameFit*>(QString::fromLatin1(kFitterName),
                                                   Qt::FindDirectChildrenOnly)) {
    window->removeEventFilter(waiting);
    delete waiting;
  }
  auto* fitter = new FrameFit(window, frame, fixedSize);
  const QWindow* handle = window->windowHandle();
  const QMargins known = handle ? handle->frameMargins() : QMargins();
  fitter->apply(window->isVisible() ? known : QMargins());
  if (window->isVisible() && !known.isNull()) delete fitter;
}

CRect windowFrameRect(const QWidget* window) { return toCRect(window->frameGeometry()); }

std::vector<CRect> availableScreenAreas() {
  std::vector<CRect> areas;
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (primary) areas.push_back(toCRect(primary->availableGeometry()));
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen != primary) areas.push_back(toCRect(screen->availableGeometry()));
  }
  if (areas.empty()) areas.push_back(CRect(0, 0, 1024, 768));
  return areas;
}
