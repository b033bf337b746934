/*
 * Writes JSON straight to the stream as calls arrive, keeping one flag per open object or array
 * that records whether it has an item yet. item puts the comma, a newline and two spaces per open
 * level before each value (none at top level), and close puts the closing bracket on its own line
 * only when the container had items, so empty ones print as {} or [].
 */
#include "tools/json_writer.h"

#include <cstdio>

namespace tool {

void JsonWriter::item(std::string_view key) {
  if (!m_hasItems.empty()) {
    if (m_hasItems.back()) m_out << ",";
    m_hasItems.back() = true;
    m_out << "\n" << std::string(2 * m_hasItems.size(), ' ');
  }
  if (!key.empty()) {
    quoted(key);
    m_out << ": ";
  }
}

void JsonWriter::open(std::string_view key, char bracket) {
  item(key);
  m_out << bracket;
  m_hasItems.push_back(false);
}

void JsonWriter::close(char bracket) {
  const bool hadItems = m_hasItems.back();
  m_hasItems.pop_back();
  if (hadItems) m_out << "\n" << std::string(2 * m_hasItems.size(), ' ');
  m_out << bracket;
}

void JsonWriter::number(std::string_view key, std::int64_t value) {
  item(key);
  m_out << value;
}

void JsonWriter::string(std::string_view key, std::string_view value) {
  item(key);
  quoted(value);
}

void JsonWriter::boolean(std::string_view key, bool value) {
  item(key);
  m_out << (value ? "true" : "false");
}

void JsonWriter::numbers(std::string_view key, const std::vector<std::int64_t>& values) {
  item(key);
  m_out << "[";
  for (std::size_t i = 0; i < values.size(); ++i) m_out << (i ? ", " : "") << values[i];
  m_out << "]";
}

void JsonWriter::quoted(std::string_view text) {
  m_out << '"';
  for (unsigned char c : text) {
    switch (c) {
      case '"': m_out << "\\\""; break;
      case '\\': m_out << "\\\\"; break;
      case '\n': m_out << "\\n"; break;
      case '\r': m_out << "\\r"; break;
      case '\t': m_out << "\\t"; break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          m_out << escaped;
        } else {
          m_out << char(c);
        }
    }
  }
  m_out << '"';
}

}  // namespace tool
