/*
 * Converts between an effect list entry number and its text, and between an entry and a cell's
 * flags. Entries 1 to 6 live as one of the single bits in kSimpleBits. Entries 7 and above live as
 * the entry number shifted left by 8. The two low link bits survive every rewrite, and all other
 * bits are replaced. Reading the flags back gives the same entry that writing stored.
 */
#include "studio/timeline/effect_list.h"

#include <array>

namespace studio {

namespace {

// Indexed by entry number, so entry 0 is the "none" text and entry 25 is the last.
constexpr std::array<const char*, kEffectEntryCount> kTexts = {"無し",
                                                               "ブレンド（消える）",
                                                               "ブレンド（現れる）",
                                                               "にじむ（消える）",
                                                               "にじむ（現れる）",
                                                               "ブラインド（消える）",
                                                               "ブラインド（現れる）",
                                                               "ワイプ",
                                                               "粗メッシュ",
                                                               "細メッシュ",
                                                               "2段ワイプ",
                                                               "左右ワイプ",
                                                               "クロック",
                                                               "4段クロック",
                                                               "8段クロック",
                                                               "渦巻き",
                                                               "16分割",
                                                               "チェッカー",
                                                               "ランダム",
                                                               "チェッカーワイプ",
                                                               "モザイク",
                                                               "波紋",
                                                               "ロールダウン",
                                                               "半透明",
                                                               "クロスブレンド",
                                                               "RGBクロスブレンド"};

// The simple-effect bit of entries 1 to 6.
constexpr std::array<int, 7> kSimpleBits = {0, 0x08, 0x04, 0x20, 0x10, 0x80, 0x40};
// Entries below this are stored as simple bits, and entries from it upward as a shifted number.
constexpr int kFirstTransitionEntry = 7;
// Mask of the two low flag bits that an entry change keeps.
constexpr int kLinkBits = 3;

}  // namespace

const char* effectEntryText(int entry) {
  // Negative or too large entries give null rather than reading past the array.
  if (entry < 0 || entry >= kEffectEntryCount) return nullptr;
  return kTexts[std::size_t(entry)];
}

int effectEntryFromFlags(int flags) {
  int entry = 0;
  // Walks entries 1 to 6 in order, so if several simple bits are set the highest entry among them
  // wins.
  for (int simple = 1; simple < kFirstTransitionEntry; ++simple) {
    if (flags & kSimpleBits[std::size_t(simple)]) entry = simple;
  }
  // Any value above the low byte overrides the simple bits. For example, 0x0902 yields entry 9.
  if (flags > 255) entry = flags >> 8;
  return entry;
}

int flagsWithEffectEntry(int flags, int entry) {
  // An out-of-range entry returns the flags untouched, link bits and all.
  if (entry < 0 || entry >= kEffectEntryCount) return flags;
  const int link = flags & kLinkBits;
  // Entry 0 maps to kSimpleBits[0], which is zero, so choosing "none" leaves only the link bits.
  if (entry < kFirstTransitionEntry) return link | kSimpleBits[std::size_t(entry)];
  // Example: flags 0x0903 with entry 7 keeps link bits 3 and gives 0x0703.
  return link | (entry << 8);
}

}  // namespace studio
