#pragma once
// The step dialog's member picture: the member stretched colour on colour
// into its fitted rectangle, through its palette when it has one.

#include "platform/bitmap.h"
#include "platform/wintypes.h"

class memberdata;

namespace wizard {

// A 32-bit picture of the fitted rectangle's size, for the caller to delete;
// null for an empty slot.
HBITMAP drawFittedMember(const memberdata& cast, int slot);

}  // namespace wizard
