#pragma once
// The part of an undo step that holds one member slot as it was: the whole
// slot is kept apart and exchanged with the cast's on undo and redo, so
// neither decodes or prepares a picture again.

namespace studio {

class Edit;

// Call before the member in the slot changes.
void keepMember(Edit& edit, int slot);

}  // namespace studio
