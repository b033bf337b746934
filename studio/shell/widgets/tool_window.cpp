/*
 * Builds the panels as closable, movable, floatable dock widgets with a Japanese caption and a
 * fixed object name per kind. Floating placement goes through the window-frame helpers so the
 * frame, not the client area, fills the rectangle.
 */
#include "studio/shell/widgets/tool_window.h"

#include <QKeyEvent>

#include "studio/shell/widgets/window_frame.h"

const char* toolWindowCaption(studio::ToolWindowKind kind) {
  switch (kind) {
    case studio::ToolWindowKind::Cast:
      return "登録メンバー";
    case studio::ToolWindowKind::Timeline:
      return "タイムライン";
    case studio::ToolWindowKind::Information:
      return "インフォメーション";
  }
  // An unknown kind gets an empty caption.
  return "";
}

namespace {

const char* objectNameFor(studio::ToolWindowKind kind) {
  switch (kind) {
    case studio::ToolWindowKind::Cast:
      return "castPanel";
    case studio::ToolWindowKind::Timeline:
      return "timelinePanel";
    case studio::ToolWindowKind::Information:
      return "informationPanel";
  }
  return "";
}

}  // namespace

ToolWindow::ToolWindow(studio::ToolWindowKind kind, QWidget* owner)
    : QDockWidget(QString::fromUtf8(toolWindowCaption(kind)), owner), m_kind(kind) {
  setObjectName(QString::fromLatin1(objectNameFor(kind)));
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
              QDockWidget::DockWidgetFloatable);
  setFocusPolicy(Qt::StrongFocus);
}

CRect ToolWindow::screenRect() const { return windowFrameRect(this); }

void ToolWindow::placeAt(const CRect& rect) {
  setFloating(true);
  placeWindowFrame(this, rect);
}

void ToolWindow::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // These keys are accepted in every panel, so they do not pass on to the main window; only the
  // information panel hides on them.
  if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (m_kind == studio::ToolWindowKind::Information) hide();
    event->accept();
    return;
  }
  QDockWidget::keyPressEvent(event);
}

void ToolWindow::setContents(QWidget* contents) {
  setWidget(contents);
  // With StrongFocus set in the constructor, focusing the panel passes the focus to its contents.
  setFocusProxy(contents);
}
