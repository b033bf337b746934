#include "studio/shell/widgets/tool_window.h"

#include <QVBoxLayout>

#include <QCloseEvent>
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
  return "";
}

ToolWindow::ToolWindow(studio::ToolWindowKind kind, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      m_kind(kind) {
  setWindowTitle(QString::fromUtf8(toolWindowCaption(kind)));
  setFocusPolicy(Qt::StrongFocus);
}

CRect ToolWindow::screenRect() const { return windowFrameRect(this); }

void ToolWindow::placeAt(const CRect& rect) {
  placeWindowFrame(this, rect, m_kind == studio::ToolWindowKind::Information);
}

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

void ToolWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  emit visibilityChanged(true);
}

void ToolWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!event->spontaneous()) emit visibilityChanged(false);
}

void ToolWindow::setContents(QWidget* contents) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(contents);
  setFocusProxy(contents);
}
