/*
 * The scrollable stage view owns the off-screen StageBuffer and the timeline, cast and information
 * tool windows, and turns document updates into repaints through dispatchUpdate. The scroll bars
 * range over the zoomed stage plus margins. scrollPosition turns their values into a picture
 * origin, which paintEvent uses to copy the buffer and lay the animation path and tracker on top.
 * Each zoom change runs setZoom, updateScrollSizes, new scroll values, then rebuildStageBuffer.
 * Until the user scrolls or zooms, each resize puts the view back at its opening zoom and scroll.
 */
#include "studio/stage/widgets/tavrinex_view.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <cstdint>

#include "engine/score/framedata.h"
#include "studio/castedit/widgets/cast_window.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/update_hints.h"
#include "studio/shell/widgets/stage_image.h"
#include "studio/shell/widgets/tool_window.h"
#include "studio/stage/stage_geometry.h"
#include "studio/stage/widgets/full_screen_window.h"
#include "studio/timeline/widgets/timeline_window.h"

namespace {

// Distance of a page step in pixels; the bars' pageStep stays at the view's size only to size the
// thumb.
constexpr int kPageStep = 10;
const QColor kHatchColor(128, 128, 128);

}  // namespace

CTavrinexView::CTavrinexView(CTavrinexDoc& doc, QWidget* owner) : m_doc(doc) {
  setFrameShape(QFrame::NoFrame);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(true);
  setAcceptDrops(true);
  setFocusPolicy(Qt::StrongFocus);
  for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
    bar->setSingleStep(1);
    // actionTriggered arrives after Qt has moved the slider for the action but before the value
    // changes, so adjustPageStep can replace a page move. Any such action also ends the pending
    // re-placement on resize.
    connect(bar, &QScrollBar::actionTriggered, this, [this, bar](int action) {
      m_initialScrollPending = false;
      adjustPageStep(bar, action);
    });
  }
  createToolWindows(owner);
  m_doc.addView(this);
}

CTavrinexView::~CTavrinexView() {
  m_doc.removeView(this);
  delete m_timeline;
  delete m_cast;
  delete m_information;
}

void CTavrinexView::createToolWindows(QWidget* owner) {
  m_timeline = new ToolWindow(studio::ToolWindowKind::Timeline, owner);
  m_cast = new ToolWindow(studio::ToolWindowKind::Cast, owner);
  m_information = new ToolWindow(studio::ToolWindowKind::Information, owner);
  m_timelineView = new TimelineWindow(m_doc, m_timeline);
  m_timeline->setContents(m_timelineView);

  m_informationPanel = new InformationPanel(m_doc, m_information);
  m_information->setContents(m_informationPanel);
  m_castContents = new CastWindow(m_doc, m_cast);
  m_cast->setContents(m_castContents);
}

void CTavrinexView::activatePane(int step) {
  // The stage view and then the three tool windows, in a ring that step walks forward or backward.
  QWidget* panes[] = {this, m_timeline, m_cast, m_information};
  constexpr int kCount = 4;
  // Docked panels share the main window: the pane is the one holding the focus.
  const QWidget* focus = QApplication::focusWidget();
  int current = 0;
  for (int i = 0; i < kCount; ++i) {
    // When focus lies in none of them, the walk starts from the stage view.
    if (panes[i] && focus && (panes[i] == focus || panes[i]->isAncestorOf(focus))) current = i;
  }
  for (int n = 1; n < kCount; ++n) {
    // The double modulo keeps negative steps in range: from the cast (2) with step -1 it tries 1,
    // then 0, then 3, so the current pane is never chosen.
    QWidget* next = panes[((current + step * n) % kCount + kCount) % kCount];
    if (next && next->isVisible()) {
      next->window()->activateWindow();
      next->window()->raise();
      next->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

QPoint CTavrinexView::scrollPosition() const {
  const CSize total =
      studio::stageBufferSize(m_doc.StageSize, m_doc.ZoomPercent, m_doc.StageMargin);
  const QSize page = viewport()->size();
  return QPoint(studio::viewOrigin(horizontalScrollBar()->value(), total.cx, page.width()),
                studio::viewOrigin(verticalScrollBar()->value(), total.cy, page.height()));
}

CSize CTavrinexView::zoomedStage() const {
  return CSize(int(std::int64_t(m_doc.StageSize.cx) * m_doc.ZoomPercent / 100),
               int(std::int64_t(m_doc.StageSize.cy) * m_doc.ZoomPercent / 100));
}

void CTavrinexView::scrollToInitialPlace() {
  // A project that does not fit at 100 % opens fitted to the view.
  const QSize page = viewport()->size();
  // The zoom is set before the ranges, and the ranges before the values, because setValue clamps
  // to the range in force.
  setZoom(studio::openingZoom(m_doc.StageSize, CSize(page.width(), page.height())));
  updateScrollSizes();
  const CSize stage = zoomedStage();
  horizontalScrollBar()->setValue(
      studio::initialScroll(stage.cx, m_doc.StageMargin.cx, page.width()));
  verticalScrollBar()->setValue(
      studio::initialScroll(stage.cy, m_doc.StageMargin.cy, page.height()));
}

void CTavrinexView::adjustPageStep(QScrollBar* bar, int action) {
  // The thumb shows the page size, but a page step moves 10 pixels.
  if (action == QAbstractSlider::SliderPageStepAdd) {
    // Example: value 300 goes to 310, and never past the maximum.
    bar->setSliderPosition(std::min(bar->value() + kPageStep, bar->maximum()));
  } else if (action == QAbstractSlider::SliderPageStepSub) {
    bar->setSliderPosition(std::max(bar->value() - kPageStep, bar->minimum()));
  }
}

void CTavrinexView::updateScrollSizes() {
  const CSize total =
      studio::stageBufferSize(m_doc.StageSize, m_doc.ZoomPercent, m_doc.StageMargin);
  const QSize page = viewport()->size();
  // The range is the picture minus the viewport, so at the end the picture's far edge meets the
  // view's. A smaller picture gets range 0, and viewOrigin centres it.
  horizontalScrollBar()->setRange(0, std::max(0, int(total.cx) - page.width()));
  verticalScrollBar()->setRange(0, std::max(0, int(total.cy) - page.height()));
  horizontalScrollBar()->setPageStep(std::max(1, page.width()));
  verticalScrollBar()->setPageStep(std::max(1, page.height()));
}

void CTavrinexView::OnInitialUpdate() {
  updateScrollSizes();
  scrollToInitialPlace();
  // The view gets its real size only once the window is laid out and shown.
  m_initialScrollPending = true;
  rebuildStageBuffer();
}

void CTavrinexView::rebuildStageBuffer() {
  updateScrollSizes();
  const double ratio = viewport()->devicePixelRatioF();
  // Sized in device pixels at the viewport's current ratio. If recreate fails, no picture is left
  // and renderStage then does nothing.
  m_buffer.recreate(
      studio::deviceBufferSize(m_doc.StageSize, m_doc.ZoomPercent, m_doc.StageMargin, ratio),
      ratio);
  renderStage();
}

void CTavrinexView::renderStage() {
  if (!m_buffer.picture() || !m_doc.settings()) return;
  const int zoom = studio::renderZoom(m_doc);
  // Example: zoom 50, stage 640, margin 400, ratio 1: the buffer is 320 + 800 = 1120 wide but 100
  // % needs 1440, so it is made again. Only the width is compared.
  if (zoom != m_doc.ZoomPercent) {
    // Full-screen playback draws at 100 %: the picture must hold the whole stage.
    const double ratio = m_buffer.ratio();
    const CSize needed = studio::deviceBufferSize(m_doc.StageSize, 100, m_doc.StageMargin, ratio);
    if (m_buffer.size().cx < needed.cx) m_buffer.recreate(needed, ratio);
  }
  studio::renderStageBuffer(m_doc, m_buffer.picture(), zoom, m_buffer.ratio());
  viewport()->update();
  // The full-screen window draws from this same buffer, so it is repainted whenever it shows.
  if (m_fullScreen && studio::fullScreenShowing(m_doc)) m_fullScreen->update();
}

void CTavrinexView::OnUpdate(int hint) { studio::dispatchUpdate(hint, *this); }

// Returns 0 for the stage view or its viewport, 1 for the cast tool window, 2 for the timeline
// one, and -1 for anything else.
int CTavrinexView::HitTestWindow(const void* window) const {
  if (window == this || window == viewport()) return 0;
  if (window == m_cast.data()) return 1;
  if (window == m_timeline.data()) return 2;
  return -1;
}

void CTavrinexView::OnZoomIn() {
  // Anchored at the viewport's centre, so the stage point shown there stays there.
  zoomTo(studio::zoomedIn(m_doc.ZoomPercent), viewport()->rect().center());
}

void CTavrinexView::OnZoomOut() {
  zoomTo(studio::zoomedOut(m_doc.ZoomPercent), viewport()->rect().center());
}

void CTavrinexView::OnZoomFit() {
  m_initialScrollPending = false;
  const QSize page = viewport()->size();
  // Unlike the opening zoom, the fitted zoom may go above 100 %; the scroll then follows
  // initialScroll as at opening.
  setZoom(studio::fitZoom(m_doc.StageSize, CSize(page.width(), page.height())));
  updateScrollSizes();
  const CSize stage = zoomedStage();
  horizontalScrollBar()->setValue(
      studio::initialScroll(stage.cx, m_doc.StageMargin.cx, page.width()));
  verticalScrollBar()->setValue(
      studio::initialScroll(stage.cy, m_doc.StageMargin.cy, page.height()));
  rebuildStageBuffer();
  m_doc.UpdateAllViews(studio::UpdateStage);
}

void CTavrinexView::zoomTo(int zoom, QPoint anchor) {
  m_initialScrollPending = false;
  // Read before setZoom, since scrollPosition uses the document's zoom. A negative result from
  // scrollKeepingPoint is clamped to 0 by the bar.
  const QPoint origin = scrollPosition();
  const int before = m_doc.ZoomPercent;
  setZoom(zoom);
  updateScrollSizes();
  horizontalScrollBar()->setValue(studio::scrollKeepingPoint(
      origin.x(), anchor.x(), m_doc.StageMargin.cx, m_doc.StageSize.cx, before, zoom));
  verticalScrollBar()->setValue(studio::scrollKeepingPoint(
      origin.y(), anchor.y(), m_doc.StageMargin.cy, m_doc.StageSize.cy, before, zoom));
  rebuildStageBuffer();
  m_doc.UpdateAllViews(studio::UpdateStage);
}

void CTavrinexView::setZoom(int zoom) {
  // Also when unchanged: a new project has set the document's zoom back itself.
  m_doc.ZoomPercent = zoom;
  refreshInformation();
  emit zoomChanged(zoom);
}

// The tool windows' contents are drawn by their own parts; here they only repaint.
void CTavrinexView::repaintCast() {
  if (m_castContents) m_castContents->refresh();
}
TimelineWindow* CTavrinexView::timelineView() const { return m_timelineView; }

void CTavrinexView::scrollTimelineToCurrentFrame() {
  if (m_timelineView) m_timelineView->scrollToCurrentFrame();
}
void CTavrinexView::rebuildTimelinePicture() {
  if (m_timelineView) m_timelineView->rebuildPicture();
}
void CTavrinexView::repaintTimeline() {
  if (m_timelineView) m_timelineView->repaintOverlays();
}
void CTavrinexView::refreshInformation() {
  if (m_informationPanel) m_informationPanel->refresh();
}

void CTavrinexView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollSizes();
  if (m_initialScrollPending) scrollToInitialPlace();
  // Rebuilt on every resize, which also picks up a change in the viewport's device pixel ratio.
  rebuildStageBuffer();
}

// The contents are not shifted; the whole viewport is drawn again from the buffer at the new
// origin, overlays included.
void CTavrinexView::scrollContentsBy(int, int) { viewport()->update(); }

QImage CTavrinexView::shownStage() const {
  // Device pixels: Qt draws the picture at its logical size without scaling.
  QImage stage = stageImage(m_buffer.picture());
  // With the ratio set, deviceIndependentSize gives the picture in view pixels; a missing buffer
  // gives a null image.
  stage.setDevicePixelRatio(m_buffer.ratio());
  return stage;
}

void CTavrinexView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QImage stage = shownStage();
  const QPoint scroll = scrollPosition();
  // The picture's top left lies at minus the origin, so a centred picture, with its negative
  // origin, moves right and down.
  const QRect picture(-scroll, stage.deviceIndependentSize().toSize());
  // Outside the scrollable picture: a grey diagonal cross hatch on white.
  const QRegion outside = QRegion(event->rect()) - QRegion(picture);
  for (const QRect& part : outside) {
    painter.fillRect(part, Qt::white);
    painter.fillRect(part, QBrush(kHatchColor, Qt::DiagCrossPattern));
  }
  if (stage.isNull()) return;
  const QRect exposed = event->rect() & picture;
  const QRectF source = exposed.translated(scroll);
  const double ratio = m_buffer.ratio();
  painter.drawImage(QRectF(exposed), stage,
                    QRectF(source.topLeft() * ratio, source.size() * ratio));
  if (studio::fullScreenShowing(m_doc)) return;
  drawAnimationPath(painter);
  drawTracker(painter);
}

void CTavrinexView::drawAnimationPath(QPainter& painter) {
  const framedata* score = m_doc.engine() ? m_doc.engine()->score.get() : nullptr;
  m_path = score ? studio::animationPath(*score, m_doc.SelectedTrack + 1, m_doc.CurrentFrame,
                                         m_doc.ZoomPercent, m_doc.StageMargin)
                 : studio::AnimationPath();
  if (m_path.points.empty()) return;
  // White on black, combined by exclusive-or: the path inverts what lies beneath.
  const QPoint scroll = scrollPosition();
  // At device pixels, so the line stays as sharp as the stage beneath it.
  const double ratio = viewport()->devicePixelRatioF();
  QImage scratch(viewport()->size() * ratio, QImage::Format_RGB32);
  scratch.setDevicePixelRatio(ratio);
  scratch.fill(Qt::black);
  {
    QPainter pen(&scratch);
    // The path's points are picture coordinates; this translation places them in the view.
    pen.translate(-scroll);
    for (const studio::PathMarker& marker : m_path.markers) {
      pen.fillRect(qtRect(studio::pathMarkerRect(marker, m_doc.ZoomPercent, m_doc.StageMargin)),
                   Qt::white);
    }
    QPolygon line;
    for (const CPoint& point : m_path.points) line << QPoint(point.x, point.y);
    pen.setPen(QPen(Qt::white, studio::kPathPenWidth));
    pen.drawPolyline(line);
  }
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  // Black leaves the destination unchanged and white inverts it, so (200, 100, 50) becomes (55,
  // 155, 205) and the path shows on any colour.
  painter.drawImage(0, 0, scratch);
}
