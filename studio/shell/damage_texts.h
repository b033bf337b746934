#pragma once
// What the user is told about a project file that was damaged: after opening
// it, and before the first save over it.

#include <string>

#include "engine/codec/container.h"

namespace studio {

// The warning after opening: the file is damaged, what was lost in plain
// words, and that saving under another name keeps the damaged file.
std::string damagedFileWarning(const std::string& fileName, const codec::ReadStatus& status);

// The question before a save would write the readable part over the file.
std::string damagedOverwriteQuestion(const std::string& fileName);

}  // namespace studio
