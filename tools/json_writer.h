#pragma once
// A small JSON writer: objects, arrays, numbers and UTF-8 strings, indented.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tool {

class JsonWriter {
public:
  explicit JsonWriter(std::ostream& out) : m_out(out) {}

  void beginObject(std::string_view key = {}) { open(key, '{'); }
  void endObject() { close('}'); }
  void beginArray(std::string_view key = {}) { open(key, '['); }
  void endArray() { close(']'); }
  void number(std::string_view key, std::int64_t value);
  void number(std::int64_t value) { number({}, value); }
  void string(std::string_view key, std::string_view value);
  void boolean(std::string_view key, bool value);
  // An array of numbers on one line.
  void numbers(std::string_view key, const std::vector<std::int64_t>& values);
  void finish() { m_out << "\n"; }

private:
  void open(std::string_view key, char bracket);
  void close(char bracket);
  void item(std::string_view key);
  void quoted(std::string_view text);

  std::ostream& m_out;
  std::vector<bool> m_hasItems;  // per open container
};

}  // namespace tool
