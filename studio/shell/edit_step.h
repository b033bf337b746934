#pragma once
// One part of an undo step: what one kind of change needs to put the project
// back and forward again. Each kind keeps its own part beside the feature
// that makes it (the score's cells, groups and labels; a member; the sounds;
// the project settings).

#include <cstddef>

class CTavrinexDoc;

namespace studio {

class EditStep {
public:
  virtual ~EditStep() = default;
  // Called once when the edit ends, to take the state after the change.
  // False when nothing changed; the part is then dropped.
  virtual bool finish(CTavrinexDoc& doc) = 0;
  virtual void undo(CTavrinexDoc& doc) = 0;
  virtual void redo(CTavrinexDoc& doc) = 0;
  // Memory the part holds, for the history's cap.
  virtual std::size_t bytes() const = 0;
  // False when the state before could not be kept (memory ran out): the
  // change then cannot be undone, and neither can anything before it.
  virtual bool complete() const { return true; }
  // Takes a later part of the same thing into this one, so both undo as one
  // (a part kept twice in one edit, or the steps of one drag). The later
  // part is finished when the earlier one is. False when they differ.
  virtual bool absorb(EditStep& later) = 0;
};

}  // namespace studio
