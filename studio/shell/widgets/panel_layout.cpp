/*
 * Applies a saved window layout to the main window and its dock panels, and reads the user's
 * arrangement back into a layout. Each panel's placement is looked up by its kind. Docked panels
 * are sized in two resizeDocks batches, one per orientation, after every panel has been added.
 * Floating panels take a screen rectangle instead.
 */
#include "studio/shell/widgets/panel_layout.h"

#include <QList>
#include <QMainWindow>

#include "studio/shell/widgets/tool_window.h"
#include "studio/shell/widgets/window_frame.h"

namespace {

// Bottom, and any value the cases miss, fall through to the bottom area.
Qt::DockWidgetArea dockArea(studio::DockSide side) {
  switch (side) {
    case studio::DockSide::Left:
      return Qt::LeftDockWidgetArea;
    case studio::DockSide::Right:
      return Qt::RightDockWidgetArea;
    case studio::DockSide::Top:
      return Qt::TopDockWidgetArea;
    case studio::DockSide::Bottom:
      break;
  }
  return Qt::BottomDockWidgetArea;
}

// Every area other than left, right and top, including no area at all, reads back as Bottom.
studio::DockSide dockSide(Qt::DockWidgetArea area) {
  switch (area) {
    case Qt::LeftDockWidgetArea:
      return studio::DockSide::Left;
    case Qt::RightDockWidgetArea:
      return studio::DockSide::Right;
    case Qt::TopDockWidgetArea:
      return studio::DockSide::Top;
    default:
      return studio::DockSide::Bottom;
  }
}

// Left and right panels are sized by width and top and bottom ones by height. So a Left extent of
// 250 means 250 pixels wide.
bool across(studio::DockSide side) {
  return side == studio::DockSide::Left || side == studio::DockSide::Right;
}

}  // namespace

void applyWindowLayout(QMainWindow* frame, const std::vector<ToolWindow*>& panels,
                       const studio::WindowLayout& layout) {
  placeWindowFrame(frame, layout.main);
  QList<QDockWidget*> wide, tall;
  QList<int> widths, heights;
  for (ToolWindow* panel : panels) {
    const studio::PanelPlacement& place = layout.panel(panel->kind());
    // Each panel is docked at its recorded side first, and only then is a floating rectangle
    // applied.
    panel->setFloating(false);
    frame->addDockWidget(dockArea(place.side), panel);
    if (place.floating) {
      panel->placeAt(place.floatingRect);
    } else {
      (across(place.side) ? wide : tall) << panel;
      (across(place.side) ? widths : heights) << place.extent;
    }
    panel->setVisible(place.visible);
  }
  // Floating panels are in neither list, so only docked ones are resized.
  frame->resizeDocks(wide, widths, Qt::Horizontal);
  frame->resizeDocks(tall, heights, Qt::Vertical);
}

studio::WindowLayout currentWindowLayout(const QMainWindow* frame,
                                         const std::vector<ToolWindow*>& panels) {
  studio::WindowLayout layout;
  layout.main = windowFrameRect(frame);
  for (const ToolWindow* panel : panels) {
    studio::PanelPlacement& place = layout.panel(panel->kind());
    place.visible = !panel->isHidden();
    place.floating = panel->isFloating();
    place.side = dockSide(frame->dockWidgetArea(const_cast<ToolWindow*>(panel)));
    // Side and extent are recorded for floating panels too, so they keep a dock side in the
    // layout.
    place.extent = across(place.side) ? panel->width() : panel->height();
    if (place.floating) place.floatingRect = panel->screenRect();
  }
  return layout;
}
