#pragma once
// The document's operation on its sound slots: the sounds a dialog or a
// builder made go into the project as one undo step.

#include <map>
#include <memory>

class CTavrinexDoc;
class CWave;

namespace studio {

// New sounds by slot; an empty one empties its slot.
using NewSounds = std::map<int, std::unique_ptr<CWave>>;

// Puts the sounds into their slots as one step "音声データの登録" that keeps
// only the slots that changed, then updates every view. The given sounds are
// left empty.
void registerSounds(CTavrinexDoc& doc, NewSounds& sounds);

}  // namespace studio
