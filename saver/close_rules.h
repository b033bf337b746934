#pragma once
// What ends the screen saver: any key; with "mouse" 1 also a mouse movement
// after the first one and any button.

#include <optional>

#include "platform/wintypes.h"

namespace saver {

class CloseRules {
public:
  explicit CloseRules(bool mouseEnds) : m_mouseEnds(mouseEnds) {}

  bool mouseEnds() const { return m_mouseEnds; }

  // Each returns true when the saver should close.
  bool onKey() { return true; }
  bool onMotion(CPoint position);
  bool onButton() { return m_mouseEnds; }

private:
  bool m_mouseEnds;
  std::optional<CPoint> m_lastPosition;  // none until the first movement
};

}  // namespace saver
