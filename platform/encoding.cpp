#include "platform/encoding.h"

#include <iconv.h>

#include <cerrno>

namespace platform {

namespace {

// glibc's "SHIFT_JIS" maps 0x5C to the yen sign and lacks the NEC and IBM
// extensions; "CP932" is the table the files were written with.
constexpr const char* kCp932 = "CP932";
constexpr const char* kUtf8 = "UTF-8";
constexpr const char* kReplacementUtf8 = "\xEF\xBF\xBD";

// One converter per thread and direction: iconv handles keep shift state and
// must not be shared between threads.
class Converter {
public:
  Converter(const char* to, const char* from) : m_handle(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(m_handle);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return m_handle != reinterpret_cast<iconv_t>(-1); }

  // Converts as much as possible; returns false on a character that cannot
  // be converted (errno EILSEQ or EINVAL), with in/inLeft at that character.
  bool convert(const char*& in, std::size_t& inLeft, std::string& out) {
    iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
    char buffer[256];
    while (inLeft > 0) {
      char* dst = buffer;
      std::size_t dstLeft = sizeof(buffer);
      char* src = const_cast<char*>(in);
      const std::size_t result = iconv(m_handle, &src, &inLeft, &dst, &dstLeft);
      in = src;
      out.append(buffer, std::size_t(dst - buffer));
      if (result == std::size_t(-1) && errno != E2BIG) return false;
    }
    return true;
  }

private:
  iconv_t m_handle;
};

Converter& toUtf8() {
  thread_local Converter converter(kUtf8, kCp932);
  return converter;
}

Converter& toCp932() {
  thread_local Converter converter(kCp932, kUtf8);
  return converter;
}

// Byte count of the UTF-8 character starting with this byte; 1 for bytes
// that cannot start one, so a bad byte is skipped alone.
std::size_t utf8SequenceLength(unsigned char lead) {
  if (lead < 0xC2) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF5) return 4;
  return 1;
}

}  // namespace

std::string cp932ToUtf8(std::string_view cp932) {
  std::string out;
  Converter& converter = toUtf8();
  if (!converter.ok()) return out;
  const char* in = cp932.data();
  std::size_t left = cp932.size();
  while (!converter.convert(in, left, out)) {
    // A lead byte with a bad second byte loses only itself: the second byte
    // may be a character of its own.
    out += kReplacementUtf8;
    ++in;
    --left;
  }
  return out;
}

std::string utf8ToCp932(std::string_view utf8) {
  std::string out;
  Converter& converter = toCp932();
  if (!converter.ok()) return out;
  const char* in = utf8.data();
  std::size_t left = utf8.size();
  while (!converter.convert(in, left, out)) {
    std::size_t skip = utf8SequenceLength(static_cast<unsigned char>(*in));
    if (skip > left) skip = left;
    // A broken sequence is replaced byte by byte up to its first bad byte.
    for (std::size_t i = 1; i < skip; ++i) {
      if ((static_cast<unsigned char>(in[i]) & 0xC0) != 0x80) {
        skip = i;
        break;
      }
    }
    out += '?';
    in += skip;
    left -= skip;
  }
  return out;
}

bool isCp932Encodable(std::string_view utf8) {
  Converter& converter = toCp932();
  if (!converter.ok()) return false;
  std::string out;
  const char* in = utf8.data();
  std::size_t left = utf8.size();
  return converter.convert(in, left, out);
}

}  // namespace platform
