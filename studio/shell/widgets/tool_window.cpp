#include "studio/shell/widgets/tool_window.h"

#include <QVBoxLayout>

#include <QCloseEvent>
#include <QKeyEvent>

const char* toolWindowCaption(studio::ToolWindowKind kind) {
  switch (kind) {
    case studio::ToolWindowKind::Cast:
      return "登録メンバー";
    case studio::ToolWindowKind::Timeline:
      return "タイムライン";
    case studio::ToolWindowKind::Information:
      return "インフォメーション";
  }
  return "";
}

ToolWindow::ToolWindow(studio::ToolWindowKind kind, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      m_kind(kind) {
  setWindowTitle(QString::fromUtf8(toolWindowCaption(kind)));
  setFocusPolicy(Qt::StrongFocus);
}

CRect ToolWindow::screenRect() const {
  const QRect frame = frameGeometry();
  return CRect(frame.left(), frame.top(), frame.left() + frame.width(),
               frame.top() + frame.height());
}

void ToolWindow::placeAt(const CRect& rect) {
  m_wanted = rect;
  m_placed = false;
  move(rect.left, rect.top);
  const QSize size(std::max(1, int(rect.Width())), std::max(1, int(rect.Height())));
  if (m_kind == studio::ToolWindowKind::Information) {
    setFixedSize(size);
  } else {
    resize(size);
  }
  if (isVisible()) fitFrame();
}

void ToolWindow::toggle() { setVisible(!isVisible()); }

void ToolWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
}

void ToolWindow::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (m_kind == studio::ToolWindowKind::Information) hide();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ToolWindow::fitFrame() {
  // The stored rectangle includes the window frame, which is known only once shown.
  if (m_placed || m_wanted.IsRectEmpty()) return;
  const QSize frameExtra = frameGeometry().size() - size();
  if (frameExtra.width() > 0 || frameExtra.height() > 0) {
    const QSize client(std::max(1, int(m_wanted.Width()) - frameExtra.width()),
                       std::max(1, int(m_wanted.Height()) - frameExtra.height()));
    if (m_kind == studio::ToolWindowKind::Information) {
      setFixedSize(client);
    } else {
      resize(client);
    }
  }
  m_placed = true;
}

void ToolWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  fitFrame();
  emit visibilityChanged(true);
}

void ToolWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  emit visibilityChanged(false);
}

void ToolWindow::setContents(QWidget* contents) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(contents);
  setFocusProxy(contents);
}
