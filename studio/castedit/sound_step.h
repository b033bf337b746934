#pragma once
// The part of an undo step that holds one sound slot as it was: the kept
// sound and the slot's change places on undo and redo, so no sound is ever
// copied and a step holds only the slots it changed.

class CWave;

namespace studio {

class Edit;

// Puts the sound into the slot as part of the edit and keeps what the slot
// held for undo; the sound is left empty.
void replaceSound(Edit& edit, int slot, CWave& sound);

}  // namespace studio
