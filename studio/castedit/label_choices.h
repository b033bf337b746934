#pragma once
// The label-jump list the member dialogs share: "無し" and then the named
// labels in frame order. Entry k + 1 stands for label index k, the value
// stored with a member; entry 0 for -1. A jump past the list (its label
// was deleted) selects no entry, and OK then keeps it.

#include <string>
#include <vector>

class framedata;

namespace studio {

// The entries, UTF-8, "無し" first.
std::vector<std::string> labelJumpEntries(const framedata& score);

inline int labelEntryForJump(int labelJump, int entryCount) {
  const int entry = labelJump + 1;
  return entry >= 0 && entry < entryCount ? entry : -1;
}
inline int labelJumpForEntry(int entry) { return entry - 1; }

}  // namespace studio
