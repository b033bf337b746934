// The cast grid's events: painting, selecting, dragging members out, keys,
// and picture files dropped in.

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>

#include "studio/castedit/cast_command_ids.h"
#include "studio/castedit/cast_commands.h"
#include "studio/castedit/widgets/cast_grid_painter.h"
#include "studio/castedit/widgets/cast_window.h"
#include "studio/shell/command_ids.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/update_hints.h"
#include "studio/shell/widgets/stage_image.h"

namespace {

// Converts a Qt point to the grid's point type, which slotAt takes.
CPoint cpoint(const QPoint& point) { return CPoint(point.x(), point.y()); }

// Collects only local file paths from the drop data; non-file URLs are skipped, and null data or
// data without URLs gives an empty list.
QStringList localFiles(const QMimeData* data) {
  QStringList files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) files << url.toLocalFile();
  }
  return files;
}

// Ctrl+Y and Ctrl+Shift+Z both give redo, and plain Ctrl+Z gives undo. 0 means the key has no cast
// command, so both event() and keyPressEvent treat it as not handled.
int commandForCtrlKey(int key, Qt::KeyboardModifiers modifiers) {
  switch (key) {
    case Qt::Key_Y:
      return command::kEditRedo;
    case Qt::Key_C:
      return command::kCopyMember;
    case Qt::Key_V:
      return command::kPasteMember;
    case Qt::Key_X:
      return command::kCutMember;
    case Qt::Key_Z:
      return (modifiers & Qt::ShiftModifier) ? command::kEditRedo : command::kUndoMember;
  }
  return 0;
}

}  // namespace

// The slot travels as its decimal text under the cast member MIME type, so slot 12 becomes the
// bytes "12". It carries no URLs, so this grid's own drop handlers refuse it.
QMimeData* castMemberMimeData(int slot) {
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(studio::kCastMemberMime), QByteArray::number(slot));
  return data;
}

CastGridView::CastGridView(CastWindow& window) : QWidget(&window), m_window(window) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  setAccessibleName(QString::fromUtf8("登録メンバー一覧"));
}

bool CastGridView::event(QEvent* event) {
  // The main frame's edit accelerators reach its tool windows too; the cast's
  // own keys come first here.
  if (event->type() == QEvent::ShortcutOverride) {
    // Accepting the override makes Qt deliver Delete and the mapped Ctrl keys to keyPressEvent
    // instead of firing the frame's shortcut for the same keys.
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete || ((key->modifiers() & Qt::ControlModifier) &&
                                         commandForCtrlKey(key->key(), key->modifiers()))) {
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void CastGridView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintCastGrid(painter, rect(), m_window.m_grid, m_window.m_thumbnails,
                m_window.m_doc.SelectedMember);
}

void CastGridView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  m_window.layoutGrid();
}

void CastGridView::mousePressEvent(QMouseEvent* event) {
  // slotAt gives a negative slot outside any cell, and selectSlot then leaves the selection as it
  // is.
  const int slot = m_window.m_grid.slotAt(cpoint(event->position().toPoint()));
  m_window.selectSlot(slot);
  // Any earlier press is forgotten, so a drag can only start from this press.
  m_pressSlot = -1;
  if (event->button() == Qt::RightButton) {
    // The right button only selects and opens the menu; it never arms a drag.
    m_window.popupMenu(event->globalPosition().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton || slot < 0) return;
  // Empty slots cannot be dragged, so m_pressSlot stays -1 and mouseMoveEvent ignores the
  // movement.
  if (studio::memberKind(m_window.m_doc, slot) == studio::MemberKind::Empty) return;
  m_pressSlot = slot;
  m_pressPoint = event->position().toPoint();
}

void CastGridView::mouseMoveEvent(QMouseEvent* event) {
  if (m_pressSlot < 0 || !(event->buttons() & Qt::LeftButton)) return;
  // The drag starts only once the pointer has moved the platform drag distance from the press,
  // measured as |dx| + |dy|, so a small jitter during a click does not start it.
  if ((event->position().toPoint() - m_pressPoint).manhattanLength() <
      QApplication::startDragDistance()) {
    return;
  }
  const int slot = m_pressSlot;
  // Cleared before the drag starts so the moves that follow do not start a second drag for the
  // same press.
  m_pressSlot = -1;
  startDrag(slot);
}

void CastGridView::mouseReleaseEvent(QMouseEvent*) { m_pressSlot = -1; }

void CastGridView::startDrag(int slot) {
  auto* drag = new QDrag(this);
  drag->setMimeData(castMemberMimeData(slot));
  // Without a thumbnail the drag still runs, only with no picture attached.
  if (HBITMAP thumbnail = m_window.m_thumbnails.thumbnail(slot)) {
    // The hot spot is where the press was within the cell's thumbnail.
    const CRect cell = m_window.m_grid.cellRect(slot);
    const CRect place = studio::fittedThumbnail(CSize(thumbnail->width(), thumbnail->height()),
                                                studio::thumbnailBox(cell));
    // copy() gives the pixmap its own pixel data.
    drag->setPixmap(QPixmap::fromImage(stageImage(thumbnail).copy()));
    // The hot spot is measured from the thumbnail's top-left corner, so the picture under the
    // cursor keeps the offset the press had inside the thumbnail.
    drag->setHotSpot(m_pressPoint - QPoint(place.left, place.top));
  }
  drag->exec(Qt::CopyAction);
}

void CastGridView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int slot = m_window.m_grid.slotAt(cpoint(event->position().toPoint()));
  if (slot < 0) return;
  m_window.selectSlot(slot);
  const bool empty = studio::memberKind(m_window.m_doc, slot) == studio::MemberKind::Empty;
  // An empty slot opens the image import, and a filled slot opens its properties.
  m_window.runCommand(empty ? command::kImportImage : command::kMemberProperties);
}

void CastGridView::keyPressEvent(QKeyEvent* event) {
  CTavrinexDoc& doc = m_window.m_doc;
  if (event->modifiers() & Qt::ControlModifier) {
    // A Ctrl key without a mapped command falls through to the switch below, so Ctrl+arrow still
    // moves the selection.
    if (const int id = commandForCtrlKey(event->key(), event->modifiers())) {
      m_window.runCommand(id);
      return;
    }
  }
  studio::CastArrow arrow;
  switch (event->key()) {
    case Qt::Key_Left:
      arrow = studio::CastArrow::Left;
      break;
    case Qt::Key_Up:
      arrow = studio::CastArrow::Up;
      break;
    case Qt::Key_Right:
      arrow = studio::CastArrow::Right;
      break;
    case Qt::Key_Down:
      arrow = studio::CastArrow::Down;
      break;
    case Qt::Key_Delete:
      m_window.runCommand(command::kDeleteMember);
      return;
    default:
      QWidget::keyPressEvent(event);  // Enter and Esc end at the tool window, which keeps open
      return;
  }
  // The grid decides the new selected slot and scrolls itself to keep it in view; the scroll bar
  // is then set to the grid's first slot and every view is told about the cast change.
  doc.SelectedMember = m_window.m_grid.arrowKey(arrow, doc.SelectedMember);
  m_window.m_scrollBar->setValue(m_window.m_grid.firstSlot());
  doc.UpdateAllViews(studio::UpdateCast);
  update();
}

void CastGridView::wheelEvent(QWheelEvent* event) {
  // One wheel notch is 120 units, so 240 up scrolls two lines up and -360 scrolls three lines
  // down.
  const int steps = event->angleDelta().y() / 120;
  for (int i = 0; i < std::abs(steps); ++i) {
    m_window.m_grid.scroll(steps > 0 ? studio::CastScroll::LineUp : studio::CastScroll::LineDown);
  }
  m_window.m_scrollBar->setValue(m_window.m_grid.firstSlot());
  update();
}

// Only drags that carry local files are accepted, in both enter and move, so the member drags made
// by this grid are refused here.
void CastGridView::dragEnterEvent(QDragEnterEvent* event) {
  if (!localFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CastGridView::dragMoveEvent(QDragMoveEvent* event) {
  if (!localFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CastGridView::dropEvent(QDropEvent* event) {
  const QStringList files = localFiles(event->mimeData());
  if (files.isEmpty()) return;
  event->acceptProposedAction();
  int slot = m_window.m_grid.slotAt(cpoint(event->position().toPoint()));
  // A drop outside every cell imports at the selected slot.
  if (slot < 0) slot = m_window.m_doc.SelectedMember;
  m_window.importFiles(slot, files);
}
