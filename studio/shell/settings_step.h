#pragma once
// The part of an undo step that holds the project settings before and after.

namespace studio {

class Edit;

// Call before the settings change.
void keepSettings(Edit& edit);

}  // namespace studio
