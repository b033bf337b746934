#include <windows.h>

#include "platform/encoding.h"

// CP932 through the system's own conversion, one character at a time so a
// bad byte costs only itself, as on Linux.
namespace platform {

namespace {

constexpr UINT kCp932 = 932;
constexpr const char* kReplacementUtf8 = "\xEF\xBF\xBD";

// Byte count of the UTF-8 character starting with this byte; 1 for bytes
// that cannot start one.
std::size_t utf8SequenceLength(unsigned char lead) {
  if (lead < 0xC2) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF5) return 4;
  return 1;
}

// One character in code page `from` to UTF-16; empty when it is not one.
std::wstring wideOf(UINT from, const char* bytes, std::size_t size) {
  wchar_t wide[4];
  const int n = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, bytes, int(size), wide, 4);
  return n > 0 ? std::wstring(wide, std::size_t(n)) : std::wstring();
}

std::string utf8Of(const std::wstring& wide) {
  char utf8[16];
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8,
                                    int(sizeof utf8), nullptr, nullptr);
  return std::string(utf8, std::size_t(n > 0 ? n : 0));
}

// One character to CP932 without best-fit guesses; false when it has none.
bool cp932Of(const std::wstring& wide, std::string& out) {
  char bytes[8];
  BOOL usedDefault = FALSE;
  const int n = WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, wide.data(), int(wide.size()),
                                    bytes, int(sizeof bytes), nullptr, &usedDefault);
  if (n <= 0 || usedDefault) return false;
  out.append(bytes, std::size_t(n));
  return true;
}

// The next UTF-8 character's byte count, or 0 for a broken sequence of
// `broken` bytes (up to its first bad byte).
std::size_t nextUtf8(std::string_view utf8, std::size_t at, std::size_t& broken) {
  std::size_t length = utf8SequenceLength(static_cast<unsigned char>(utf8[at]));
  if (length > utf8.size() - at) length = utf8.size() - at;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(utf8[at + i]) & 0xC0) != 0x80) {
      broken = i;
      return 0;
    }
  }
  broken = length;
  return length;
}

}  // namespace

std::string cp932ToUtf8(std::string_view cp932) {
  std::string out;
  std::size_t at = 0;
  while (at < cp932.size()) {
    std::size_t length = 1;
    if (isCp932LeadByte(static_cast<unsigned char>(cp932[at])) && at + 1 < cp932.size()) length = 2;
    std::wstring wide = wideOf(kCp932, cp932.data() + at, length);
    // A lead byte with a bad second byte loses only itself.
    if (wide.empty() && length == 2) length = 1, wide = wideOf(kCp932, cp932.data() + at, 1);
    out += wide.empty() ? std::string(kReplacementUtf8) : utf8Of(wide);
    at += length;
  }
  return out;
}

std::string utf8ToCp932(std::string_view utf8) {
  std::string out;
  std::size_t at = 0;
  while (at < utf8.size()) {
    std::size_t broken = 0;
    const std::size_t length = nextUtf8(utf8, at, broken);
    const std::wstring wide = length ? wideOf(CP_UTF8, utf8.data() + at, length) : std::wstring();
    if (wide.empty() || !cp932Of(wide, out)) out += '?';
    at += length ? length : broken;
  }
  return out;
}

bool isCp932Encodable(std::string_view utf8) {
  std::string ignored;
  std::size_t at = 0;
  while (at < utf8.size()) {
    std::size_t broken = 0;
    const std::size_t length = nextUtf8(utf8, at, broken);
    if (!length) return false;
    const std::wstring wide = wideOf(CP_UTF8, utf8.data() + at, length);
    if (wide.empty() || !cp932Of(wide, ignored)) return false;
    at += length;
  }
  return true;
}

}  // namespace platform
