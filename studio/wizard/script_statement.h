#pragma once
// One statement of a wizard script: <KEYWORD>(output)...[item]...
// Delimiters are found character by character in CP932, so the second byte
// of a double-byte character never ends a text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wizard {

struct Statement {
  std::string keyword;
  std::vector<std::string> outputs;  // names of the variables that receive results
  std::vector<std::string> items;    // operands, operators and texts
};

// A number as the C library's atoi reads it: leading white space, an
// optional sign, decimal digits; 0 when no digit follows. Values past the
// 32-bit range stop at its ends.
int textToInt(std::string_view text);

// Position of the next delimiter byte at or after from, stepping over
// double-byte characters; npos when there is none.
std::size_t findDelimiter(std::string_view text, std::size_t from, char delimiter);

// Parses the statement at or after cursor and moves cursor past it; false
// when no statement is left.
bool parseStatement(std::string_view text, std::size_t& cursor, Statement& out);

// The flags bits of an effect number as scripts give it: 1 to 6 the simple
// effects of the effect list, larger numbers a transition (number × 256).
std::int32_t effectBits(int effect);

}  // namespace wizard
