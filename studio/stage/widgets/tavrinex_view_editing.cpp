// The stage view's editing input: the tracker around the selected cell,
// clicks, arrow-key nudges and members dropped from the cast window.

#include <QAction>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "studio/castedit/cast_commands.h"
#include "studio/castedit/cast_drag.h"
#include "studio/castedit/cast_grid.h"
#include "studio/castedit/widgets/cast_window.h"
#include "studio/shell/frame_keys.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/widgets/frame_key_event.h"
#include "studio/shell/widgets/mainframe.h"
#include "studio/shell/widgets/stage_image.h"
#include "studio/stage/fit_to_stage.h"
#include "studio/stage/stage_editing.h"
#include "studio/stage/stage_geometry.h"
#include "studio/stage/widgets/tavrinex_view.h"

namespace {

// The nudge distance while Shift is held, against 1 without it. keyPressEvent multiplies each
// arrow's dx or dy by it.
constexpr int kShiftNudgeStep = 8;

CPoint cpoint(const QPoint& point) { return CPoint(point.x(), point.y()); }

// Reads the keyboard at the moment of the call, so pressing or releasing Shift during a drag takes
// effect on the next mouse move.
bool shiftHeld() { return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier; }

// Opposite corners share one diagonal cursor and opposite edges share one straight cursor.
// kHitNothing, or any code not listed, falls through to the arrow.
Qt::CursorShape cursorFor(int hit) {
  switch (hit) {
    case studio::kHitTopLeft:
    case studio::kHitBottomRight:
      return Qt::SizeFDiagCursor;
    case studio::kHitTopRight:
    case studio::kHitBottomLeft:
      return Qt::SizeBDiagCursor;
    case studio::kHitTop:
    case studio::kHitBottom:
      return Qt::SizeVerCursor;
    case studio::kHitLeft:
    case studio::kHitRight:
      return Qt::SizeHorCursor;
    case studio::kHitMiddle:
      return Qt::SizeAllCursor;
  }
  return Qt::ArrowCursor;
}

// The slot a drag from the cast window carries, or -1.
int draggedSlot(const QMimeData* data) {
  // Data that is null or lacks the cast member format gives -1. Otherwise parseMemberSlot decides,
  // and the callers accept only results of 0 or more.
  if (!data || !data->hasFormat(QString::fromLatin1(studio::kCastMemberMime))) return -1;
  const QByteArray text = data->data(QString::fromLatin1(studio::kCastMemberMime));
  return studio::parseMemberSlot(std::string_view(text.constData(), std::size_t(text.size())));
}

}  // namespace

void CTavrinexView::drawTracker(QPainter& painter) {
  // Unless a drag is under way, the tracker is rebuilt each paint from the selected cell at the
  // current scroll position, so it follows selection changes and scrolling. During a drag it keeps
  // the dragged rectangle.
  if (!m_tracker || !m_tracker->dragging()) {
    CRect rect;
    if (studio::selectedCellClientRect(m_doc, cpoint(scrollPosition()), &rect)) {
      m_tracker.emplace(rect);
    } else {
      m_tracker.reset();
    }
  }
  if (!m_tracker) return;
  // Drawn by inverting what lies beneath, so it shows on any stage colour.
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  const QRect rect = qtRect(m_tracker->rect());
  if (m_tracker->dragging()) {
    // The rubber band: a dotted outline.
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // A 1-pixel pen draws one pixel past the right and bottom edges, so the rect is shrunk to keep
    // the outline on the cell's own pixels.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    return;
  }
  // A hatched border and the handles, all outside the cell.
  const int s = studio::kTrackerHandleSize;
  // The ring between outer and rect is the border. With s of 4, a 100 x 50 cell gives a 108 x 58
  // outer rectangle.
  const QRect outer = rect.adjusted(-s, -s, s, s);
  QRegion hatch = QRegion(outer) - QRegion(rect);
  // The loop relies on kHitTopLeft to kHitLeft being consecutive codes covering every handle. Each
  // handle is cut from the hatch because XOR painting twice over the same pixels would cancel out.
  for (int hit = studio::kHitTopLeft; hit <= studio::kHitLeft; ++hit) {
    const QRect handle = qtRect(m_tracker->handleRect(hit));
    hatch -= QRegion(handle);
    painter.fillRect(handle, Qt::white);
  }
  painter.setClipRegion(hatch);
  painter.fillRect(outer, QBrush(Qt::white, Qt::BDiagPattern));
  // Clipping is switched off again so later painting is not limited to the hatch.
  painter.setClipping(false);
}

void CTavrinexView::setCursorFor(const QPoint& point) {
  // With no tracker the cursor is always the arrow.
  const int hit = m_tracker ? m_tracker->hitTest(cpoint(point)) : studio::kHitNothing;
  viewport()->setCursor(cursorFor(hit));
}

void CTavrinexView::mousePressEvent(QMouseEvent* event) {
  // Any press, even with another button, gives up the pending initial scroll.
  m_initialScrollPending = false;
  if (event->button() != Qt::LeftButton) return;
  const QPoint point = event->position().toPoint();
  m_pressPoint = point;
  // While playing, the tracker's handles are ignored and the press goes straight to the stage.
  if (m_tracker && !m_doc.IsPlaying) {
    const int hit = m_tracker->hitTest(cpoint(point));
    if (hit != studio::kHitNothing) {
      m_tracker->beginDrag(hit, cpoint(point), event->modifiers() & Qt::ShiftModifier);
      return;
    }
  }
  // The stage is re-rendered at once only while playing, and only when pressOnStage reports true.
  if (studio::pressOnStage(m_doc, m_path.markers, cpoint(point), cpoint(scrollPosition())) &&
      m_doc.IsPlaying) {
    renderStage();
  }
}

void CTavrinexView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  // During a drag each move resizes or moves the rubber band and repaints the viewport. Otherwise
  // the move only updates the cursor shape.
  if (m_tracker && m_tracker->dragging()) {
    m_tracker->dragTo(cpoint(point), shiftHeld());
    viewport()->update();
    return;
  }
  setCursorFor(point);
}

void CTavrinexView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_tracker || !m_tracker->dragging()) return;
  // The rectangle is read before endDrag is called, and that copy is what gets applied.
  const CRect tracked = m_tracker->rect();
  // endDrag returning true applies the tracked rectangle, converted through the scroll position,
  // to the document.
  if (m_tracker->endDrag()) {
    studio::applyTrackedRect(m_doc, tracked, cpoint(scrollPosition()));
    return;
  }
  // A press without a move: as a click beside the tracker.
  viewport()->update();
  // The click uses the press point, not the release point.
  studio::pressOnStage(m_doc, m_path.markers, cpoint(m_pressPoint), cpoint(scrollPosition()));
}

void CTavrinexView::keyPressEvent(QKeyEvent* event) {
  // Arrows move a selected cell, as they always did; without one they step.
  CRect cell;
  // A tracker from the last paint counts as a selection even before the document is asked.
  const bool cellSelected = m_tracker.has_value() ||
                            studio::selectedCellClientRect(m_doc, cpoint(scrollPosition()), &cell);
  const int playback =
      studio::frameKeyCommand(frameKeyOf(*event), m_doc.IsPlaying != 0, cellSelected);
  // A playback command chosen by frameKeyCommand takes precedence over nudging.
  if (playback != 0) {
    runFrameCommand(playback);
    return;
  }
  int dx = 0;
  int dy = 0;
  switch (event->key()) {
    case Qt::Key_Shift:
      // Shift alone raises the step until keyReleaseEvent resets it to 1.
      m_nudgeStep = kShiftNudgeStep;
      return;
    case Qt::Key_Left:
      dx = -1;
      break;
    case Qt::Key_Right:
      dx = 1;
      break;
    case Qt::Key_Up:
      dy = -1;
      break;
    case Qt::Key_Down:
      dy = 1;
      break;
    default:
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  const int step = (event->modifiers() & Qt::ShiftModifier) ? kShiftNudgeStep : m_nudgeStep;
  // The repeats of a held key join the step its first press made.
  if (!event->isAutoRepeat() || m_nudgeGesture == 0) m_nudgeGesture = m_doc.newGesture();
  studio::nudgeSelection(m_doc, dx * step, dy * step, m_nudgeGesture);
}

void CTavrinexView::runFrameCommand(int id) {
  // Does nothing unless the top-level window is the main frame and the action exists and is
  // enabled.
  if (auto* frame = qobject_cast<CMainFrame*>(window())) {
    if (QAction* action = frame->action(id); action && action->isEnabled()) action->trigger();
  }
}

void CTavrinexView::wheelEvent(QWheelEvent* event) {
  m_initialScrollPending = false;
  // With Ctrl the wheel zooms about the point under the mouse.
  if (event->modifiers() & Qt::ControlModifier) {
    // Only the vertical turn is read. A purely horizontal turn zooms nothing but is still
    // accepted, so the view does not scroll.
    const int turn = event->angleDelta().y();
    if (turn != 0) {
      const int zoom =
          turn > 0 ? studio::zoomedIn(m_doc.ZoomPercent) : studio::zoomedOut(m_doc.ZoomPercent);
      zoomTo(zoom, event->position().toPoint());
    }
    event->accept();
    return;
  }
  QAbstractScrollArea::wheelEvent(event);
}

void CTavrinexView::contextMenuEvent(QContextMenuEvent* event) {
  m_initialScrollPending = false;
  // No menu appears during playback.
  if (m_doc.IsPlaying) return;
  // The cell under the pointer becomes the selection before its menu opens.
  const QPoint point = event->pos();
  studio::pressOnStage(m_doc, m_path.markers, cpoint(point), cpoint(scrollPosition()));
  QMenu menu(this);
  QAction* fit = menu.addAction(QString::fromUtf8("ステージに合わせる"));
  CRect cell;
  // The fit item is enabled only when a cell is selected after the press above.
  fit->setEnabled(studio::selectedCellClientRect(m_doc, cpoint(scrollPosition()), &cell));
  if (menu.exec(event->globalPos()) == fit) studio::fitSelectionToStage(m_doc);
}

void CTavrinexView::keyReleaseEvent(QKeyEvent* event) {
  // Releasing Shift returns the arrow step to 1.
  if (event->key() == Qt::Key_Shift) m_nudgeStep = 1;
  QAbstractScrollArea::keyReleaseEvent(event);
}

void CTavrinexView::dragEnterEvent(QDragEnterEvent* event) {
  // Drags without a valid member slot are not accepted, so no drop is offered.
  if (draggedSlot(event->mimeData()) >= 0) event->acceptProposedAction();
}

void CTavrinexView::dragMoveEvent(QDragMoveEvent* event) {
  if (draggedSlot(event->mimeData()) >= 0) event->acceptProposedAction();
}

void CTavrinexView::dropEvent(QDropEvent* event) {
  const int slot = draggedSlot(event->mimeData());
  if (slot < 0) return;
  event->acceptProposedAction();
  // The member is selected first, so dropMemberOnStage works on the dropped slot.
  m_doc.SelectedMember = slot;
  const CPoint client = cpoint(event->position().toPoint());
  // The drop point is converted from view coordinates to stage coordinates through the scroll
  // position.
  studio::dropMemberOnStage(m_doc, studio::stagePointAt(m_doc, client, cpoint(scrollPosition())));
}
