/*
 * Picks the effect code for a cell's flags. A transition number in the bits above the low byte
 * indexes one of the two tables; with no number, the simple-effect bits decide.
 */
#include "engine/render/cell_effect_codes.h"

#include <array>

namespace {

constexpr int kFirstNumber = kFirstTransitionNumber;
// 25 - 7 + 1 = 19 entries, so each table holds one code per transition number in order.
constexpr int kNumbers = kLastTransitionNumber - kFirstTransitionNumber + 1;

constexpr std::array<int, kNumbers> kItemDraw3Table = {3,  4,  5,  6,  8,  9,  10, 11, 16, 22,
                                                       25, 26, 29, 34, 40, 41, 42, 0,  43};
// Differs at 23 (a blend over the run) and has nothing for 24 and 25.
constexpr std::array<int, kNumbers> kItemDraw2Table = {
    3, 4, 5, 6, 8, 9, 10, 11, 16, 22, 25, 26, 29, 34, 40, 41, 0, kNoTableEntry, kNoTableEntry};

int simpleEffectCode(int flags) {
  // The two low bits are dropped, and only single-bit values match; flags 12 matches no case and
  // gives kNoEffectCode.
  switch (flags & 252) {
    case 4:
    case 8:
      return 0;  // blend
    case 16:
    case 32:
      return 2;  // dissolve
    case 64:
    case 128:
      return 1;  // blind
    default:
      return kNoEffectCode;
  }
}

int codeFrom(const std::array<int, kNumbers>& table, int flags) {
  const int number = flags >> 8;
  if (number == 0) return simpleEffectCode(flags);
  // Numbers outside 7 to 25 give kNoTableEntry. For example, flags 0x0F00 gives number 15, index
  // 8, and code 16 in both tables.
  if (number < kFirstNumber || number >= kFirstNumber + kNumbers) return kNoTableEntry;
  return table[std::size_t(number - kFirstNumber)];
}

}  // namespace

int itemDraw2Code(int flags) { return codeFrom(kItemDraw2Table, flags); }

int itemDraw3Code(int flags) { return codeFrom(kItemDraw3Table, flags); }
