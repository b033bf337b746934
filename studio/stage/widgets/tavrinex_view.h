#pragma once
// The stage view: shows the stage at the document's current frame inside a
// dark margin, scrolled and zoomed, with the selected cell's animation path
// over it; owns the three tool windows and passes document updates on to them.

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "studio/castedit/widgets/cast_window.h"
#include "studio/castedit/widgets/information_panel.h"
#include "studio/shell/document_view.h"
#include "studio/shell/widgets/tool_window.h"
#include "studio/stage/animation_path.h"
#include "studio/stage/cell_tracker.h"
#include "studio/stage/stage_renderer.h"
#include "studio/stage/update_dispatch.h"

class CTavrinexDoc;
class FullScreenWindow;
class TimelineWindow;

class CTavrinexView : public QAbstractScrollArea,
                      public studio::DocumentView,
                      private studio::UpdateTargets {
  Q_OBJECT
public:
  // owner receives the panels (the main window docks them).
  CTavrinexView(CTavrinexDoc& doc, QWidget* owner);
  ~CTavrinexView() override;

  void setFullScreenWindow(FullScreenWindow* window) { m_fullScreen = window; }

  ToolWindow* castWindow() const { return m_cast; }
  CastWindow* castContents() const { return m_castContents; }
  ToolWindow* timelineWindow() const { return m_timeline; }
  TimelineWindow* timelineView() const;
  ToolWindow* informationWindow() const { return m_information; }
  InformationPanel* informationPanel() const { return m_informationPanel; }
  const studio::StageBuffer& stageBuffer() const { return m_buffer; }
  // The stage picture as painted, in device pixels with the screen's ratio.
  QImage shownStage() const;
  QPoint scrollPosition() const;
  const std::vector<studio::PathMarker>& pathMarkers() const { return m_path.markers; }

  // A new or opened project: fresh scroll sizes, scrolled to the start position.
  void OnInitialUpdate();
  void OnUpdate(int hint) override;
  int HitTestWindow(const void* window) const override;

  // Zoom in and out keep the view's centre in place.
  void OnZoomIn();
  void OnZoomOut();
  // The whole stage in the view, centred.
  void OnZoomFit();
  // F6 and Shift+F6: activate the next or previous of the view's windows.
  void activatePane(int step);

signals:
  void zoomChanged(int percent);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  // Editing on the stage.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  // UpdateTargets.
  void repaintCast() override;
  void scrollTimelineToCurrentFrame() override;
  void rebuildTimelinePicture() override;
  void repaintTimeline() override;
  void rebuildStageBuffer() override;
  void renderStage() override;
  void refreshInformation() override;

  void createToolWindows(QWidget* owner);
  void updateScrollSizes();
  CSize zoomedStage() const;
  void scrollToInitialPlace();
  // anchor: the view point that stays on the same place of the stage.
  void zoomTo(int zoom, QPoint anchor);
  void setZoom(int zoom);
  // Runs a main-window command (playback keys, the context menu) when it is enabled.
  void runFrameCommand(int id);
  void drawAnimationPath(QPainter& painter);
  void drawTracker(QPainter& painter);
  void setCursorFor(const QPoint& point);
  void adjustPageStep(QScrollBar* bar, int action);

  CTavrinexDoc& m_doc;
  studio::StageBuffer m_buffer;
  studio::AnimationPath m_path;
  QPointer<ToolWindow> m_timeline;
  QPointer<TimelineWindow> m_timelineView;
  QPointer<ToolWindow> m_cast;
  QPointer<ToolWindow> m_information;
  QPointer<CastWindow> m_castContents;
  std::optional<studio::CellTracker> m_tracker;  // of the last paint, or being dragged
  QPoint m_pressPoint;
  int m_nudgeStep = 1;
  std::uint64_t m_nudgeGesture = 0;     // the held arrow key's, so its repeats undo as one
  bool m_initialScrollPending = false;  // until the user scrolls or clicks

  QPointer<InformationPanel> m_informationPanel;
  FullScreenWindow* m_fullScreen = nullptr;
};
