#pragma once
// The document's undo history: steps in the order they were made, a position
// between the undone and the done ones, and the point the file was saved at.
// Bounded by a number of steps and by the memory the steps hold; the oldest
// steps go first, the newest always stays.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "studio/shell/edit_step.h"

namespace studio {

// The selection and current frame, put back with each step.
struct EditingState {
  int currentFrame = 0;
  int selectedTrack = 0;
  int selectionStart = 0;
  int selectionEnd = 0;
  int selectedMember = 0;
};

// One user action: its parts are undone in reverse order.
struct HistoryStep {
  std::string name;  // what the menu shows after "元に戻す: "
  int hint = 0;      // the views' update after undo and redo, as after the edit
  std::uint64_t gesture = 0;
  EditingState before;
  EditingState after;
  std::vector<std::unique_ptr<EditStep>> parts;

  std::size_t bytes() const;
  // The parts of a later step of the same gesture, absorbed or appended.
  void absorb(HistoryStep&& later);
};

class EditHistory {
public:
  struct Limits {
    std::size_t steps = 1000;
    std::size_t bytes = std::size_t(256) << 20;
  };
  EditHistory() = default;
  explicit EditHistory(Limits limits) : m_limits(limits) {}

  // Forgets every step; the present state counts as saved.
  void clear();
  // Drops the steps that could be redone, then adds the step, or joins it to
  // the last one when both carry the same non-zero gesture.
  void push(HistoryStep step);

  bool canUndo() const { return m_position > 0; }
  bool canRedo() const { return m_position < m_steps.size(); }
  // The step the next undo or redo applies; null when there is none.
  HistoryStep* nextUndo();
  HistoryStep* nextRedo();
  // Moves the position once the step was applied.
  void undone();
  void redone();

  void markSaved();
  bool atSavedPoint() const;

  std::size_t size() const { return m_steps.size(); }
  std::size_t bytes() const { return m_bytes; }

private:
  static constexpr std::int64_t kUnreachable = -1;
  std::int64_t absolutePosition() const { return m_dropped + std::int64_t(m_position); }
  void dropRedo();
  void trim();

  Limits m_limits;
  std::deque<HistoryStep> m_steps;
  std::size_t m_position = 0;  // steps done; the rest can be redone
  std::size_t m_bytes = 0;
  std::int64_t m_dropped = 0;  // oldest steps let go so far
  std::int64_t m_saved = 0;    // absolute position of the saved state
};

}  // namespace studio
