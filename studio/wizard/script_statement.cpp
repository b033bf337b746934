/*
 * Splits CP932 script text into statements and converts item texts. parseStatement finds each
 * delimiter with findDelimiter, which steps over double-byte characters, and leaves the cursor
 * just past the last part it read, so repeated calls walk through the script. textToInt and
 * effectBits turn item texts and effect numbers into values for the interpreter.
 */
#include "studio/wizard/script_statement.h"

#include <algorithm>
#include <cstdint>

#include "platform/encoding.h"

namespace wizard {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// npos never counts as before, so an absent delimiter never ends a list.
bool before(std::size_t a, std::size_t b) { return a != npos && a < b; }

}  // namespace

int textToInt(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  std::int64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    // Capping at INT32_MAX + 1 keeps long digit strings from overflowing while still letting
    // -2147483648 through exactly; 99999999999 ends as INT32_MAX.
    value = std::min<std::int64_t>(value * 10 + (text[at] - '0'), std::int64_t(INT32_MAX) + 1);
  }
  if (negative) value = -value;
  return int(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

std::size_t findDelimiter(std::string_view text, std::size_t from, char delimiter) {
  for (std::size_t at = from; at < text.size(); ++at) {
    if (text[at] == delimiter) return at;
    // A lead byte's trail byte is skipped, so it is never taken for a delimiter.
    if (platform::isCp932LeadByte(static_cast<unsigned char>(text[at]))) ++at;
  }
  return npos;
}

bool parseStatement(std::string_view text, std::size_t& cursor, Statement& out) {
  out = Statement{};
  const std::size_t open = findDelimiter(text, cursor, '<');
  if (open == npos) return false;
  const std::size_t close = findDelimiter(text, cursor, '>');
  // A keyword never closed ends the script as its last text would.
  if (close == npos) return false;
  if (close > open) out.keyword = std::string(text.substr(open + 1, close - open - 1));
  std::size_t p = close + 1;

  for (;;) {
    const std::size_t paren = findDelimiter(text, p, '(');
    if (paren == npos) break;
    // Outputs are only the parentheses before the next keyword or item, so <A>[x](y) gives A the
    // item x and no outputs.
    if (before(findDelimiter(text, p, '<'), paren) || before(findDelimiter(text, p, '['), paren)) {
      break;
    }
    const std::size_t end = findDelimiter(text, paren + 1, ')');
    if (end == npos) break;
    out.outputs.emplace_back(text.substr(paren + 1, end - paren - 1));
    p = end + 1;
  }

  for (;;) {
    const std::size_t bracket = findDelimiter(text, p, '[');
    if (bracket == npos || before(findDelimiter(text, p, '<'), bracket)) break;
    const std::size_t end = findDelimiter(text, bracket + 1, ']');
    if (end == npos) break;
    out.items.emplace_back(text.substr(bracket + 1, end - bracket - 1));
    p = end + 1;
  }
  cursor = p;
  return true;
}

std::int32_t effectBits(int effect) {
  static constexpr std::int32_t kSimple[] = {0, 0x08, 0x04, 0x20, 0x10, 0x80, 0x40};
  // Numbers 0 to 6 index the table; any other number, negatives included, is multiplied by 256, so
  // 10 gives 2560.
  if (effect >= 0 && effect <= 6) return kSimple[effect];
  // 32-bit results wrap instead of overflowing.
  return std::int32_t(std::uint32_t(std::int64_t(effect) * 256));
}

}  // namespace wizard
