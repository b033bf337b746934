/*
 * Hosts the timeline. It keeps the layout, the cached grid picture and the mouse state, places two
 * scroll bars and three buttons along the edges, and turns Qt input into calls on the timeline
 * logic. Scrolling through the bars, column width changes and resizes all go through
 * rebuildPicture, which reclamps the scroll ranges, rebuilds the picture and schedules a paint.
 * paintEvent then only copies the picture and fills whatever lies outside it. Whenever the code
 * sets a scroll bar itself, that bar's signals are blocked so its valueChanged handler does not
 * rebuild a second time. As TimelineHost, it opens the dialogs and forwards playback commands to
 * the main window.
 */
#include "studio/timeline/widgets/timeline_window.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>

#include "studio/shell/command_ids.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/widgets/frame_key_event.h"
#include "studio/shell/widgets/mainframe.h"
#include "studio/shell/widgets/stage_image.h"
#include "studio/timeline/timeline_drop.h"
#include "studio/timeline/timeline_hints.h"
#include "studio/timeline/widgets/timeline_dialogs.h"
#include "studio/timeline/widgets/timeline_menu.h"
#include "studio/wizard/widgets/wizard_dialog.h"

namespace {

// Text plus the frame a push button draws around it.
constexpr int kButtonPadding = 6;
// A page click on the vertical bar moves this many tracks, whatever page size the thumb shows.
constexpr int kTrackPageStep = 10;
// Frames scrolled per wheel notch while Shift is held.
constexpr int kFramesPerWheelStep = 3;
// Fills the part of the window that the picture does not cover.
const QColor kOutsideColor(192, 192, 192);

}  // namespace

TimelineWindow::TimelineWindow(CTavrinexDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {
  setAccessibleName(QString::fromUtf8("タイムライン"));
  // Strong focus lets the timeline receive the key commands that keyPressEvent handles.
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  // Every paint covers the whole exposed rectangle, either from the picture or with the outside
  // colour, so the background need not be cleared first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(m_layout.headerWidth, studio::kMinTimelineHeight);
  // The small buttons share the bottom bar's row, which grows to their
  // standard height when the scroll bar alone would be thinner.
  m_buttonSize = std::max(style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                          fontMetrics().height() + kButtonPadding);
  // The scroll bars that placeControls sizes from barSize are therefore as thick as the buttons.
  m_layout.barSize = m_buttonSize;

  m_horizontal = new QScrollBar(Qt::Horizontal, this);
  m_vertical = new QScrollBar(Qt::Vertical, this);
  m_horizontal->setAccessibleName(QString::fromUtf8("フレーム"));
  m_vertical->setAccessibleName(QString::fromUtf8("トラック"));
  connect(m_horizontal, &QScrollBar::valueChanged, this,
          [this](int value) { scrollFrames(value); });
  connect(m_vertical, &QScrollBar::valueChanged, this, [this](int value) { scrollTracks(value); });
  connect(m_vertical, &QScrollBar::actionTriggered, this, [this](int action) {
    // The thumb shows the visible rows, but a page moves ten tracks.
    if (action == QAbstractSlider::SliderPageStepAdd) {
      // Counting from value(), where the bar stood before the click, makes one click move exactly
      // ten tracks. The slider keeps the result within its range.
      m_vertical->setSliderPosition(m_vertical->value() + kTrackPageStep);
    } else if (action == QAbstractSlider::SliderPageStepSub) {
      m_vertical->setSliderPosition(m_vertical->value() - kTrackPageStep);
    }
  });

  m_wider = new QPushButton(QStringLiteral("+"), this);
  m_narrower = new QPushButton(QStringLiteral("-"), this);
  m_edit = new QPushButton(QString::fromUtf8("編集"), this);
  // Without focus, a click on a button leaves keyboard focus on the timeline.
  for (QPushButton* button : {m_wider, m_narrower, m_edit}) button->setFocusPolicy(Qt::NoFocus);
  // Both buttons pass a width one step up or down to setColumnWidth, and steppedColumnWidth there
  // settles the width actually used.
  connect(m_wider, &QPushButton::clicked, this,
          [this] { setColumnWidth(m_layout.columnWidth + 1); });
  connect(m_narrower, &QPushButton::clicked, this,
          [this] { setColumnWidth(m_layout.columnWidth - 1); });
  connect(m_edit, &QPushButton::clicked, this, [this] { openMenuAboveEditButton(); });

  // Every menu entry, like the keyboard shortcuts, ends in runCommand.
  m_menu = buildTimelineMenu(this, [this](int id) { runCommand(id); });
}

void TimelineWindow::runCommand(int id) { studio::runTimelineCommand(m_doc, *this, id); }

int TimelineWindow::chooseEffect(int preselected) { return runEffectDialog(this, preselected); }

void TimelineWindow::editFrameFunction(int frame) { runFrameFunctionDialog(this, m_doc, frame); }

bool TimelineWindow::runWizard() { return runTimelineWizard(this, m_doc); }

void TimelineWindow::forwardToMainWindow(int id) {
  // The panel docks in the main window or floats owned by it; its actions route to the stage view.
  for (QWidget* owner = parentWidget(); owner; owner = owner->parentWidget()) {
    if (auto* frame = qobject_cast<CMainFrame*>(owner)) {
      // A disabled action is not triggered, so the key does nothing where the main window's
      // command is greyed out. The search stops at the first main window it finds either way.
      if (QAction* action = frame->action(id); action && action->isEnabled()) action->trigger();
      return;
    }
  }
}

// Controls are laid out for a height of at least kMinTimelineHeight, matching the minimum size set
// in the constructor.
void TimelineWindow::placeControls() {
  const int w = width();
  const int h = std::max(height(), studio::kMinTimelineHeight);
  const int bar = m_layout.barSize;
  const int R = m_layout.rowHeight;
  const int b = m_buttonSize;
  const int editWidth =
      std::max(2 * b, m_edit->fontMetrics().horizontalAdvance(m_edit->text()) + 2 * kButtonPadding);
  m_wider->setGeometry(0, h - b, b, b);
  m_narrower->setGeometry(b, h - b, b, b);
  // The edit button is at least two buttons wide, or as wide as its text plus padding. It is
  // capped so all three buttons fit within the header column, to the left of the horizontal bar.
  m_edit->setGeometry(2 * b, h - b, std::min(editWidth, m_layout.headerWidth - 2 * b), b);
  // The vertical bar starts below the two header rows of rowHeight each and ends above the bottom
  // bar. Its height never goes below 0.
  m_vertical->setGeometry(w - bar, 2 * R, bar, std::max(0, h - bar - 2 * R));
  m_horizontal->setGeometry(m_layout.headerWidth, h - bar,
                            std::max(0, w - bar - m_layout.headerWidth), bar);
}

// Runs before each rebuild. The ranges follow the layout and the project length, and then the
// first frame and track are clamped into them, so a shorter project or a larger window pulls the
// view back inside.
void TimelineWindow::updateScrollBars() {
  // With no settings, the length counts as 0.
  const int length = m_doc.settings() ? m_doc.settings()->length : 0;
  // Blocked so that setting the ranges and values here does not call scrollFrames or scrollTracks
  // and start a nested rebuild.
  const QSignalBlocker blockH(m_horizontal);
  const QSignalBlocker blockV(m_vertical);
  m_horizontal->setRange(0, m_layout.maxFirstFrame(length));
  // The page steps stay at least 1, even for a window too small to show a whole page.
  m_horizontal->setPageStep(std::max(1, m_layout.horizontalPage()));
  m_vertical->setRange(0, m_layout.maxFirstTrack());
  m_vertical->setPageStep(std::max(1, m_layout.verticalPage()));
  m_layout.firstFrame = m_layout.clampFirstFrame(m_layout.firstFrame, length);
  m_layout.firstTrack = m_layout.clampFirstTrack(m_layout.firstTrack);
  m_horizontal->setValue(m_layout.firstFrame);
  m_vertical->setValue(m_layout.firstTrack);
}

void TimelineWindow::rebuildPicture() {
  updateScrollBars();
  m_picture.rebuild(m_doc, m_layout);
  update();
}

// The view stays put while the current frame lies from firstFrame to firstFrame + page. Otherwise
// the current frame becomes the first frame shown, clamped. Example: with first frame 10 and page
// 20, frame 30 needs no scrolling, while frame 35 becomes first, or as near to first as the length
// allows.
void TimelineWindow::scrollToCurrentFrame() {
  const int current = m_doc.CurrentFrame;
  const int page = m_layout.horizontalPage();
  if (current >= m_layout.firstFrame && current <= m_layout.firstFrame + page) return;
  const int length = m_doc.settings() ? m_doc.settings()->length : 0;
  m_layout.firstFrame = m_layout.clampFirstFrame(current, length);
  rebuildPicture();
}

// Only the rectangles whose overlays changed are repainted; the picture itself is not rebuilt.
void TimelineWindow::repaintOverlays() {
  for (const CRect& rect : m_picture.updateOverlays(m_doc, m_layout)) update(qtRect(rect));
}

void TimelineWindow::scrollFrames(int firstFrame) {
  if (firstFrame == m_layout.firstFrame) return;
  m_layout.firstFrame = firstFrame;
  rebuildPicture();
}

void TimelineWindow::scrollTracks(int firstTrack) {
  if (firstTrack == m_layout.firstTrack) return;
  m_layout.firstTrack = firstTrack;
  rebuildPicture();
}

void TimelineWindow::setColumnWidth(int width) {
  m_layout.columnWidth = studio::steppedColumnWidth(width, 0);
  rebuildPicture();
  // Focus returns to the timeline after a button click or a Ctrl+wheel step.
  setFocus();
}

void TimelineWindow::openMenuAboveEditButton() {
  // The menu opens with its bottom edge at the top of the button, so it rises above the button at
  // the window's bottom.
  const QPoint corner = m_edit->mapToGlobal(QPoint(0, 0));
  refreshTimelineMenu(m_menu, m_doc);
  m_menu->exec(corner - QPoint(0, m_menu->sizeHint().height()));
}

void TimelineWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The layout gets the new client size first, because the scroll ranges and the rebuilt picture
  // both depend on it.
  m_layout.client = CSize(width(), height());
  placeControls();
  rebuildPicture();
}

void TimelineWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // When the shown picture gives a null image, the whole exposed area gets the outside colour and
  // nothing is drawn.
  const QImage shown = stageImage(m_picture.shown());
  const QRect picture(QPoint(0, 0), shown.size());
  // Any exposed area beyond the picture's size is filled with kOutsideColor.
  for (const QRect& part : QRegion(event->rect()) - QRegion(picture)) {
    painter.fillRect(part, kOutsideColor);
  }
  if (shown.isNull()) return;
  const QRect exposed = event->rect() & picture;
  // Only the exposed part is copied, at the same coordinates in the image and the window.
  painter.drawImage(exposed, shown, exposed);
}

studio::TimelineHit TimelineWindow::hitAt(const QPoint& point) const {
  return studio::hitTest(m_layout, CPoint(point.x(), point.y()));
}

void TimelineWindow::mousePressEvent(QMouseEvent* event) {
  const studio::TimelineHit hit = hitAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton) {
    m_mouse.press(m_doc, hit, event->modifiers() & Qt::ShiftModifier);
  } else if (event->button() == Qt::RightButton) {
    m_mouse.rightPress(m_doc, hit);
    repaint();  // the selection shows before the menu opens
    // The undo and redo entries are refreshed after rightPress, so they match the document at the
    // moment the menu opens.
    refreshTimelineMenu(m_menu, m_doc);
    m_menu->exec(event->globalPosition().toPoint());
  }
}

void TimelineWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const int before = m_layout.firstFrame;
  m_mouse.move(m_doc, m_layout, CPoint(point.x(), point.y()), event->buttons() & Qt::LeftButton);
  // move may change firstFrame. The horizontal bar is then moved to match with its signals
  // blocked, because the layout already holds the new position.
  if (m_layout.firstFrame != before) {
    const QSignalBlocker block(m_horizontal);
    m_horizontal->setValue(m_layout.firstFrame);
  }
}

void TimelineWindow::mouseReleaseEvent(QMouseEvent* event) {
  // Only a left release ends a press; a right press has already run its menu.
  if (event->button() != Qt::LeftButton) return;
  m_mouse.release(m_doc, hitAt(event->position().toPoint()));
}

void TimelineWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const studio::TimelineHit hit = hitAt(event->position().toPoint());
  // The dialog opens only when the mouse logic answers EditFrameFunction. All views are updated
  // afterwards, whether or not the dialog stored anything.
  if (m_mouse.doubleClick(m_doc, hit) == studio::DoubleClickAction::EditFrameFunction) {
    runFrameFunctionDialog(this, m_doc, hit.frame);
    m_doc.UpdateAllViews(studio::kHintTimelineAndPicture);
  }
}

void TimelineWindow::keyPressEvent(QKeyEvent* event) {
  // Frame keys go to the main window first, and which command they map to may depend on whether
  // playback is running. A key that maps to no command falls through to the editing shortcuts.
  if (const int playback = studio::frameKeyCommand(frameKeyOf(*event), m_doc.IsPlaying != 0)) {
    forwardToMainWindow(playback);
    return;
  }
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  int id = 0;
  switch (event->key()) {
    case Qt::Key_Delete:
      // Delete works without a modifier.
      id = studio::timeline_command::kDelete;
      break;
    case Qt::Key_C:
      id = ctrl ? command::kEditCopy : 0;
      break;
    case Qt::Key_V:
      id = ctrl ? command::kEditPaste : 0;
      break;
    case Qt::Key_X:
      id = ctrl ? command::kEditCut : 0;
      break;
    case Qt::Key_Z:
      // Ctrl+Shift+Z redoes, like Ctrl+Y; Ctrl+Z alone undoes.
      if (ctrl)
        id = (event->modifiers() & Qt::ShiftModifier) ? command::kEditRedo : command::kEditUndo;
      break;
    case Qt::Key_Y:
      id = ctrl ? command::kEditRedo : 0;
      break;
  }
  if (id == 0) {
    // An unhandled key goes to QWidget, which passes it on to the parent.
    QWidget::keyPressEvent(event);
    return;
  }
  runCommand(id);
  // The window repaints after every shortcut command, whether or not the command changed anything.
  update();
}

void TimelineWindow::wheelEvent(QWheelEvent* event) {
  // Some platforms turn Shift+wheel into a horizontal wheel.
  const QPoint angle = event->angleDelta();
  // 120 angle units make one notch, so a smaller delta truncates to 0 and is dropped. The vertical
  // delta is used when present, and the horizontal one only when there is no vertical delta.
  const int steps = (angle.y() != 0 ? angle.y() : angle.x()) / 120;
  if (steps == 0) return;
  if (event->modifiers() & Qt::ControlModifier) {
    // With Ctrl, one notch up asks for a column width one step wider.
    setColumnWidth(m_layout.columnWidth + steps);
  } else if (event->modifiers() & Qt::ShiftModifier) {
    // One notch up scrolls three frames back toward frame 0. setValue clamps to the range, and
    // valueChanged then rebuilds the picture.
    m_horizontal->setValue(m_horizontal->value() - steps * kFramesPerWheelStep);
  } else {
    // Without modifiers, one notch moves one track; a notch up moves toward the first track.
    m_vertical->setValue(m_vertical->value() - steps);
  }
  event->accept();
}

// The cast member slot that a drag carries. It is -1 when the data lacks the cast member format;
// otherwise it is whatever parseMemberSlot returns.
int TimelineWindow::memberSlotOf(const QDropEvent* event) const {
  const QMimeData* data = event->mimeData();
  if (!data || !data->hasFormat(QString::fromLatin1(studio::kCastMemberMime))) return -1;
  const QByteArray text = data->data(QString::fromLatin1(studio::kCastMemberMime));
  return studio::parseMemberSlot(std::string_view(text.constData(), std::size_t(text.size())));
}

void TimelineWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Entering accepts any cast member drag, wherever the cursor is; dragMoveEvent then decides for
  // each position.
  if (memberSlotOf(event) >= 0) event->acceptProposedAction();
}

void TimelineWindow::dragMoveEvent(QDragMoveEvent* event) {
  // The drag is accepted only over a place that acceptsMemberDrop allows, so the cursor shows
  // where a drop would be refused.
  if (memberSlotOf(event) >= 0 && studio::acceptsMemberDrop(hitAt(event->position().toPoint()))) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void TimelineWindow::dropEvent(QDropEvent* event) {
  const int slot = memberSlotOf(event);
  if (slot < 0) return;
  // The proposed action is accepted only when dropMember actually placed the member.
  if (studio::dropMember(m_doc, hitAt(event->position().toPoint()), slot)) {
    event->acceptProposedAction();
  }
}
