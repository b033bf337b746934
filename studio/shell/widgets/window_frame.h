#pragma once
// Places a top-level window so that its frame, not only its client area,
// fills a rectangle, and tells which screen areas there are.

#include <QRect>
#include <vector>

#include "platform/wintypes.h"

class QWidget;

// The window manager reports the frame only once the window is mapped, so
// the client size is corrected then; until that, the client takes the whole
// rectangle. fixedSize: the client keeps exactly that size (no resizing).
void placeWindowFrame(QWidget* window, const CRect& frame, bool fixedSize = false);

// The window's rectangle, frame included.
CRect windowFrameRect(const QWidget* window);

// The screens' available areas, the primary screen first.
std::vector<CRect> availableScreenAreas();

inline CRect toCRect(const QRect& rect) {
  return CRect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
}
