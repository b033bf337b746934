#pragma once
// The timeline's mouse gestures: pressing, dragging and releasing on the
// grid, double clicks and the right button. Each handler changes the
// document and the scroll position and sends its update hint itself.

#include <cstdint>

#include "studio/timeline/timeline_layout.h"

class CTavrinexDoc;

namespace studio {

enum class DragMode { None = 0, Selecting = 1, MovingCells = 2, MovingLabel = 4 };

// What a double click asks of the window besides the update.
enum class DoubleClickAction { None, EditFrameFunction };

class TimelineMouse {
public:
  DragMode dragMode() const { return m_mode; }
  int anchor() const { return m_anchor; }

  void press(CTavrinexDoc& doc, const TimelineHit& hit, bool shift);
  // captured: the window holds the mouse (a button went down inside it).
  void move(CTavrinexDoc& doc, TimelineLayout& layout, CPoint point, bool captured);
  void release(CTavrinexDoc& doc, const TimelineHit& hit);
  DoubleClickAction doubleClick(CTavrinexDoc& doc, const TimelineHit& hit);
  void rightPress(CTavrinexDoc& doc, const TimelineHit& hit);

private:
  // Scrolls when the pointer leaves the grid while dragging; true when it did.
  bool autoScroll(CTavrinexDoc& doc, TimelineLayout& layout, CPoint point, int frame);
  // One step of the drag in progress; every step of one drag undoes as one.
  void dragStep(CTavrinexDoc& doc, int frame);

  DragMode m_mode = DragMode::None;
  int m_anchor = 0;
  std::uint64_t m_gesture = 0;
  // How far the pointer last lay outside the grid, in frames; shared by every
  // timeline so a new gesture continues from the last one.
  static int s_outside;
};

}  // namespace studio
