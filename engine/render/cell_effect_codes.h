#pragma once
// Which effect code draws a cell: its transition number (flags >> 8) through
// one of the two index-to-code tables, else its simple-effect bits.

// No transition number and no simple effect.
constexpr int kNoEffectCode = -1;
// A transition number that the table has no entry for.
constexpr int kNoTableEntry = -2;

// The transition numbers a cell can carry; numbers 1 to 6 are the simple effects.
constexpr int kFirstTransitionNumber = 7;
constexpr int kLastTransitionNumber = 25;

// The table of the drawing of one cell at a step of its run's effect.
int itemDraw2Code(int flags);
// The table of the drawing of a transition from a cell's member to the end
// cell's member.
int itemDraw3Code(int flags);

// The dissolve draws from the engine's random generator: the same step of it
// twice gives two different pictures.
constexpr int kDissolveCode = 2;

// The half transparency of the effect list, drawn by the cell drawing itself.
constexpr int kHalfTransparencyCode = 42;
