/*
 * Keeps undo steps in a deque with a position, and counts absolute positions (dropped plus
 * position) so the saved point survives the trimming of old steps. Pushing first drops the redo
 * steps, then joins or appends, then trims; the byte total is taken off and added back around
 * every change of a step.
 */
#include "studio/shell/edit_history.h"

namespace studio {

std::size_t HistoryStep::bytes() const {
  std::size_t total = sizeof *this + name.size();
  for (const auto& part : parts) total += part->bytes();
  return total;
}

void HistoryStep::absorb(HistoryStep&& later) {
  for (auto& part : later.parts) {
    bool absorbed = false;
    for (auto& mine : parts) {
      if (mine->absorb(*part)) {
        absorbed = true;
        break;
      }
    }
    if (!absorbed) parts.push_back(std::move(part));
  }
  // The joined step keeps its own state before and takes the later one's state after.
  after = later.after;
  hint = (hint == 0 || later.hint == 0) ? 0 : (hint | later.hint);
}

void EditHistory::clear() {
  m_steps.clear();
  m_position = 0;
  m_bytes = 0;
  m_dropped = 0;
  m_saved = 0;
}

void EditHistory::dropRedo() {
  // A saved point past the position lay in the steps about to go, so it can no longer be reached.
  if (m_saved > absolutePosition()) m_saved = kUnreachable;
  while (m_steps.size() > m_position) {
    m_bytes -= m_steps.back().bytes();
    m_steps.pop_back();
  }
}

void EditHistory::push(HistoryStep step) {
  dropRedo();
  if (step.gesture != 0 && !m_steps.empty() && m_steps.back().gesture == step.gesture) {
    // The state the joined step led to is gone.
    if (m_saved == absolutePosition()) m_saved = kUnreachable;
    m_bytes -= m_steps.back().bytes();
    m_steps.back().absorb(std::move(step));
    m_bytes += m_steps.back().bytes();
  } else {
    m_bytes += step.bytes();
    m_steps.push_back(std::move(step));
    ++m_position;
  }
  trim();
}

void EditHistory::trim() {
  // The size test keeps the newest step even when it alone is over the byte limit. With m_saved 2,
  // the saved state stays reachable while 2 steps are dropped and is lost at the third.
  while (m_steps.size() > 1 && (m_steps.size() > m_limits.steps || m_bytes > m_limits.bytes)) {
    m_bytes -= m_steps.front().bytes();
    m_steps.pop_front();
    --m_position;
    ++m_dropped;
    if (m_saved != kUnreachable && m_saved < m_dropped) m_saved = kUnreachable;
  }
}

HistoryStep* EditHistory::nextUndo() { return canUndo() ? &m_steps[m_position - 1] : nullptr; }

HistoryStep* EditHistory::nextRedo() { return canRedo() ? &m_steps[m_position] : nullptr; }

void EditHistory::undone() {
  if (canUndo()) --m_position;
}

void EditHistory::redone() {
  if (canRedo()) ++m_position;
}

void EditHistory::markSaved() { m_saved = absolutePosition(); }

bool EditHistory::atSavedPoint() const { return m_saved == absolutePosition(); }

}  // namespace studio
