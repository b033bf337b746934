#pragma once
// One user action that changes the project, recorded as one undo step.
//
// Open an Edit at the start of a document operation, named as the edit menu
// shows it, with the update the views get after undo and redo:
//
//   studio::Edit edit(doc, "セルの削除", kHintCells);
//
// Changes of the score (cells, groups, labels) are seen by themselves while
// the Edit is open. Other parts are named before they change, each in one line:
//
//   studio::keepMember(edit, slot);   // shell/member_step.h
//   studio::keepSettings(edit);       // shell/settings_step.h
//
// A sound slot is changed and kept in one call:
//
//   studio::replaceSound(edit, slot, sound);   // castedit/sound_step.h
//
// The step is recorded when the Edit goes out of scope, and only when
// something changed. An Edit opened while another is open becomes part of
// that one (a wizard run, a dialog's OK). Edits given the same non-zero
// gesture (doc.newGesture()) add to one step: a drag, a held key.

#include <cstdint>
#include <memory>
#include <string>

#include "studio/shell/edit_step.h"

class CTavrinexDoc;

namespace studio {

class Edit {
public:
  Edit(CTavrinexDoc& doc, std::string name, int hint = 0, std::uint64_t gesture = 0);
  ~Edit();
  Edit(const Edit&) = delete;
  Edit& operator=(const Edit&) = delete;

  CTavrinexDoc& doc() const { return m_doc; }
  // A part that took the state before its change; one of the same thing kept
  // already in this edit is kept instead.
  void keep(std::unique_ptr<EditStep> part);
  // Puts back what changed since the outermost Edit opened; nothing of it
  // is recorded.
  void cancel();

private:
  CTavrinexDoc& m_doc;
};

}  // namespace studio
