#pragma once
// The list of effects the user picks from, and how an entry sits in a cell's
// flags: entries 1 to 6 as a simple-effect bit, 7 and above as the transition
// number (flags >> 8). The two link bits below are never touched.

namespace studio {

inline constexpr int kEffectEntryCount = 26;

// The entry's text as the list shows it; null outside 0 to 25.
const char* effectEntryText(int entry);

// The entry a cell's flags show: the simple-effect bits in list order, a later
// match winning, then a transition number above them; 0 when there is none.
int effectEntryFromFlags(int flags);

// The flags with the entry's effect in place of the old one; unchanged for an
// entry outside the list.
int flagsWithEffectEntry(int flags, int entry);

}  // namespace studio
