#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::cp932PrefixLength;
using platform::cp932ToUtf8;
using platform::isCp932Encodable;
using platform::isCp932LeadByte;
using platform::utf8ToCp932;

struct Pair {
  const char* cp932;
  const char* utf8;
};

// Characters whose second byte is an ASCII punctuation byte, the 0x5C that
// must stay a backslash, the vendor extensions and half-width katakana.
const Pair kPairs[] = {
    {"\x83\x5C", "ソ"},
    {"\x95\x5C", "表"},
    {"\x94\x5C", "能"},
    {"\x83\x5B", "ゼ"},
    {"\x83\x5D", "ゾ"},
    {"\x5C", "\\"},
    {"\x7E", "~"},
    {"\x87\x40", "①"},
    {"\x87\x8A", "㈱"},
    {"\xFA\x40", "ⅰ"},
    {"\xB1\xB2\xB3", "ｱｲｳ"},
    {"\xDF", "ﾟ"},
    {"\x83\x5E\x83\x94\x83\x8A\x83\x93", "タヴリン"},
    {"a\x82\xA0z", "aあz"},
    {"C:\\\x95\x5C\\x.nap", "C:\\表\\x.nap"},
    {"", ""},
};

TEST(Cp932Encoding, RoundTripsBothWays) {
  for (const Pair& pair : kPairs) {
    SCOPED_TRACE(pair.utf8);
    EXPECT_EQ(cp932ToUtf8(pair.cp932), pair.utf8);
    EXPECT_EQ(utf8ToCp932(pair.utf8), pair.cp932);
    EXPECT_TRUE(isCp932Encodable(pair.utf8));
  }
}

// The NEC-selected copies of the IBM extensions decode to the same characters;
// encoding picks the IBM codes, as the desktop's own converter does.
TEST(Cp932Encoding, NecSelectedIbmExtensionsEncodeAsIbm) {
  EXPECT_EQ(cp932ToUtf8("\xED\x40"), "纊");
  EXPECT_EQ(utf8ToCp932("纊"), "\xFA\x5C");
  EXPECT_EQ(cp932ToUtf8("\xEE\xEF"), "ⅰ");
  EXPECT_EQ(utf8ToCp932("ⅰ"), "\xFA\x40");
}

TEST(Cp932Encoding, EmbeddedZeroBytesSurvive) {
  const std::string cp932("a\0b", 3);
  EXPECT_EQ(cp932ToUtf8(cp932), std::string("a\0b", 3));
  EXPECT_EQ(utf8ToCp932(std::string("a\0b", 3)), cp932);
}

TEST(Cp932Encoding, InvalidBytesBecomeReplacementCharacters) {
  struct Case {
    std::string cp932;
    const char* utf8;
  };
  const Case cases[] = {
      {"\x80", "\xEF\xBF\xBD"},                                  // never a character
      {"a\x82", "a\xEF\xBF\xBD"},                                // lead byte at the end
      {"\x82\x0Az", "\xEF\xBF\xBD\nz"},                          // bad second byte stays
      {"\xA0x", "\xEF\xBF\xBDx"},                                // unused single byte
      {"\xFD\xFE\xFF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past the last lead byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(cp932ToUtf8(c.cp932), c.utf8);
  }
}

TEST(Cp932Encoding, UnencodableAndBrokenUtf8BecomeQuestionMarks) {
  struct Case {
    std::string utf8;
    const char* cp932;
  };
  const Case cases[] = {
      {"a😀b", "a?b"},           // outside the table
      {"€", "?"},               // outside the table
      {"\xC3", "?"},            // truncated sequence
      {"\xE3\x81z", "?z"},      // sequence broken by ASCII
      {"\xFF\x82", "??"},       // bytes that never start a sequence
      {"表\xC0", "\x95\x5C?"},  // overlong lead byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cp932);
    EXPECT_EQ(utf8ToCp932(c.utf8), c.cp932);
    EXPECT_FALSE(isCp932Encodable(c.utf8));
  }
}

TEST(Cp932Encoding, LeadBytes) {
  for (int byte = 0; byte < 256; ++byte) {
    const bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    EXPECT_EQ(isCp932LeadByte(static_cast<unsigned char>(byte)), lead) << byte;
  }
}

TEST(Cp932Encoding, PrefixNeverSplitsADoubleByteCharacter) {
  // "aソ表z": a(1) ソ(2) 表(2) z(1)
  const std::string text = "a\x83\x5C\x95\x5Cz";
  struct Case {
    std::size_t maxBytes;
    std::size_t length;
  };
  const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 5}, {6, 6}, {100, 6}};
  for (const Case& c : cases) {
    EXPECT_EQ(cp932PrefixLength(text, c.maxBytes), c.length) << c.maxBytes;
  }
  // Half-width katakana are single bytes although they are above 0x80.
  EXPECT_EQ(cp932PrefixLength("\xB1\xB2\xB3", 2), 2u);
  // A lead byte at the very end counts as one byte of its own.
  EXPECT_EQ(cp932PrefixLength("ab\x82", 3), 3u);
}

}  // namespace
