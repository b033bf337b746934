#pragma once
// The part of an undo step that holds the sound slots that changed, before
// and after.

namespace studio {

class Edit;

// Call before any sound changes.
void keepSounds(Edit& edit);

}  // namespace studio
