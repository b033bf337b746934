#pragma once
// A floating tool window owned by the main frame: closing only hides it, and
// it reports when it shows or hides (for the menu check marks and toolbar
// buttons). The window manager hiding it with a minimised main window does
// not count.

#include <QWidget>

#include "platform/wintypes.h"
#include "studio/shell/window_placement.h"

class ToolWindow : public QWidget {
  Q_OBJECT
public:
  ToolWindow(studio::ToolWindowKind kind, QWidget* owner);

  studio::ToolWindowKind kind() const { return m_kind; }
  // Screen rectangle, frame included (left, top, right, bottom).
  CRect screenRect() const;
  void placeAt(const CRect& rect);
  // The one widget that fills the window; it takes the keyboard focus for it.
  void setContents(QWidget* contents);

signals:
  void visibilityChanged(bool visible);

protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  studio::ToolWindowKind m_kind;
};

const char* toolWindowCaption(studio::ToolWindowKind kind);
