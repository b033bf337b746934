/*
 * Accepts one to three ASCII digits only, then lets memberdata::validSlot decide whether the
 * number is a slot.
 */
#include "studio/castedit/cast_drag.h"

#include "engine/cast/memberdata.h"

namespace studio {

int parseMemberSlot(std::string_view text) {
  if (text.empty() || text.size() > 3) return -1;
  int slot = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    slot = slot * 10 + (c - '0');
  }
  return memberdata::validSlot(slot) ? slot : -1;
}

}  // namespace studio
