#pragma once
// One of the main window's panels (cast, timeline, information): docked in
// the main window or floating as a window of its own (drag or double-click
// its title). Closing only hides it; QDockWidget::visibilityChanged reports
// showing and hiding for the menu check marks and toolbar buttons, and the
// window manager hiding it with a minimised main window does not count.

#include <QDockWidget>

#include "platform/wintypes.h"
#include "studio/shell/window_layout.h"

class ToolWindow : public QDockWidget {
  Q_OBJECT
public:
  ToolWindow(studio::ToolWindowKind kind, QWidget* owner);

  studio::ToolWindowKind kind() const { return m_kind; }
  // Screen rectangle, frame included (left, top, right, bottom).
  CRect screenRect() const;
  // Floats the panel in that rectangle.
  void placeAt(const CRect& rect);
  // The one widget that fills the panel; it takes the keyboard focus for it.
  void setContents(QWidget* contents);

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  studio::ToolWindowKind m_kind;
};

const char* toolWindowCaption(studio::ToolWindowKind kind);
