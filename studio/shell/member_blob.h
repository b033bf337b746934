#pragma once
// The one-member clipboard blob ("USER_CF_MEM"), produced and read by the
// engine's member encoding.

#include <vector>

#include "engine/cast/memberdata.h"

namespace studio {

// Empty when the encoding is unavailable or the slot holds nothing.
std::vector<BYTE> outputMemberBlob(memberdata& cast, int slot);
// 1 when the blob was taken into the slot, else 0.
int inputMemberBlob(memberdata& cast, int slot, const std::vector<BYTE>& blob);

}  // namespace studio
