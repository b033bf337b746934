/*
 * Any button or key closes; the first motion only records the pointer, and later motion closes
 * once the pointer differs from that first position.
 */
#include "saver/close_rules.h"

namespace saver {

bool CloseRules::onMotion(CPoint position) {
  if (!m_mouseEnds) return false;
  if (!m_lastPosition) {
    m_lastPosition = position;
    return false;
  }
  return !(*m_lastPosition == position);
}

}  // namespace saver
