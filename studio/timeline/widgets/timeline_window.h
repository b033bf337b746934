#pragma once
// The timeline window's contents: the grid picture with its overlays, the
// two scroll bars, the "+", "-" and "編集" buttons and the context menu. It
// turns mouse, key, wheel and drop events into calls on the timeline logic.

#include <QWidget>

#include "studio/timeline/timeline_commands.h"
#include "studio/timeline/timeline_layout.h"
#include "studio/timeline/timeline_mouse.h"
#include "studio/timeline/timeline_picture.h"

class CTavrinexDoc;
class QMenu;
class QPushButton;
class QScrollBar;

class TimelineWindow : public QWidget, private studio::TimelineHost {
  Q_OBJECT
public:
  TimelineWindow(CTavrinexDoc& doc, QWidget* parent);

  // The document's update hints.
  void rebuildPicture();
  void scrollToCurrentFrame();
  void repaintOverlays();

  // Runs a command as if chosen from the context menu.
  void runCommand(int id);
  const studio::TimelineLayout& layout() const { return m_layout; }
  QMenu* contextMenu() const { return m_menu; }

protected:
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
  // TimelineHost.
  int chooseEffect(int preselected) override;
  void editFrameFunction(int frame) override;
  bool runWizard() override;
  void forwardToMainWindow(int id) override;

  void placeControls();
  void updateScrollBars();
  void setColumnWidth(int width);
  void scrollFrames(int firstFrame);
  void scrollTracks(int firstTrack);
  void openMenuAboveEditButton();
  studio::TimelineHit hitAt(const QPoint& point) const;
  int memberSlotOf(const QDropEvent* event) const;

  CTavrinexDoc& m_doc;
  studio::TimelineLayout m_layout;
  studio::TimelinePicture m_picture;
  studio::TimelineMouse m_mouse;
  QScrollBar* m_horizontal = nullptr;
  QScrollBar* m_vertical = nullptr;
  QPushButton* m_wider = nullptr;
  QPushButton* m_narrower = nullptr;
  QPushButton* m_edit = nullptr;
  int m_buttonSize = 16;  // the small buttons' side, and the bottom bar's height
  QMenu* m_menu = nullptr;
};
