#pragma once
// Texts stored in files are CP932 byte for byte; the user interface shows
// UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Bytes that are not CP932 become U+FFFD.
std::string cp932ToUtf8(std::string_view cp932);
// Characters CP932 cannot hold become '?'; invalid UTF-8 likewise.
std::string utf8ToCp932(std::string_view utf8);
// True when every character of the UTF-8 text exists in CP932.
bool isCp932Encodable(std::string_view utf8);
bool isCp932LeadByte(unsigned char byte);
// The longest prefix of at most maxBytes that does not split a character.
std::size_t cp932PrefixLength(std::string_view cp932, std::size_t maxBytes);

}  // namespace platform
