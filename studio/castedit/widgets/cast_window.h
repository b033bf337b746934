#pragma once
// The cast window's contents: a toolbar over the scrolling grid of numbered
// thumbnails. Clicks select, drags carry a member to the stage or the
// timeline, and picture files dropped from the file manager are imported.

#include <QWidget>

#include "studio/castedit/cast_commands.h"
#include "studio/castedit/cast_drag.h"
#include "studio/castedit/cast_grid.h"
#include "studio/castedit/cast_thumbnails.h"

class CTavrinexDoc;
class QMenu;
class QScrollBar;
class QToolBar;
class CastGridView;

class QMimeData;
QMimeData* castMemberMimeData(int slot);

class CastWindow : public QWidget {
  Q_OBJECT
public:
  CastWindow(CTavrinexDoc& doc, QWidget* parent);

  // A document update touching the cast: remake changed thumbnails, repaint.
  void refresh();
  void runCommand(int id);
  CastGridView* gridView() const { return m_view; }
  QToolBar* toolBar() const { return m_toolBar; }
  const studio::CastGrid& grid() const { return m_grid; }

private:
  friend class CastGridView;
  void layoutGrid();
  void selectSlot(int slot);
  // Enables the commands that suit the selected slot.
  void updateCommandStates();
  // The grid scrolls to the members just imported.
  void showImported(const studio::DroppedFiles& result);
  void openMemberDialog(bool textOnly);
  void popupMenu(const QPoint& globalPos);
  void importFiles(int slot, const QStringList& paths);
  // Names the files that were not imported, when there are any.
  void reportImport(const studio::DroppedFiles& result);

  CTavrinexDoc& m_doc;
  studio::CastGrid m_grid;
  studio::CastThumbnails m_thumbnails;
  QToolBar* m_toolBar = nullptr;
  CastGridView* m_view = nullptr;
  QScrollBar* m_scrollBar = nullptr;
  QMenu* m_menu = nullptr;
};

// The painted grid inside the cast window.
class CastGridView : public QWidget {
  Q_OBJECT
public:
  explicit CastGridView(CastWindow& window);

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void startDrag(int slot);

  CastWindow& m_window;
  QPoint m_pressPoint;
  int m_pressSlot = -1;
};
