/*
 * Reads an INI-style settings file into a case-insensitive map of sections to keys and rewrites
 * the whole file from that map after each change. Every write, removal and batch close goes
 * through flush, which defers writing while a Batch is open and otherwise recreates the file and
 * its folder. Reads come only from memory, filled once by the constructor.
 */
#include "studio/shell/profile.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace studio {
namespace {

// At most 1 MiB of the file is read; the rest is dropped, and a line cut at that boundary is
// parsed as it stands.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// Strips spaces, tabs and carriage returns at both ends, so CRLF files parse like LF ones; an
// all-blank string becomes empty.
std::string trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Lowers ASCII letters only; other bytes, such as UTF-8 sequences, compare as they are.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

}  // namespace

// Orders by lowered characters, then shorter first on a common prefix, so "Import" and "IMPORT"
// are the same key.
bool Profile::NoCase::operator()(const std::string& a, const std::string& b) const {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    char x = lower(a[i]);
    char y = lower(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

Profile::Profile(std::string path) : m_path(std::move(path)) {
  if (m_path.empty()) return;
  std::ifstream in(m_path, std::ios::binary);
  if (!in) return;
  std::string text;
  text.resize(kMaxFileBytes);
  in.read(text.data(), std::streamsize(text.size()));
  text.resize(std::size_t(in.gcount()));
  parse(text);
}

void Profile::parse(const std::string& text) {
  m_sections.clear();
  std::istringstream lines(text);
  std::string line;
  std::string section;
  while (std::getline(lines, line)) {
    std::string t = trim(line);
    if (t.empty() || t[0] == ';') continue;
    if (t.front() == '[') {
      std::size_t close = t.find(']');
      // A header without a closing bracket leaves the section unchanged; "[]" gives an empty
      // section, whose keys are then skipped.
      if (close != std::string::npos) section = trim(t.substr(1, close - 1));
      continue;
    }
    std::size_t eq = t.find('=');
    // Keys before any section header are dropped; the first '=' splits, so a value may itself
    // contain '='.
    if (eq == std::string::npos || section.empty()) continue;
    std::string key = trim(t.substr(0, eq));
    // A repeated key keeps its last value.
    if (!key.empty()) m_sections[section][key] = trim(t.substr(eq + 1));
  }
}

std::string Profile::serialize() const {
  std::string out;
  for (const auto& [name, keys] : m_sections) {
    // Sections emptied by removeKey stay in the map but are not written.
    if (keys.empty()) continue;
    out += "[" + name + "]\n";
    for (const auto& [key, value] : keys) out += key + "=" + value + "\n";
  }
  return out;
}

const std::string* Profile::find(const std::string& section, const std::string& key) const {
  auto s = m_sections.find(section);
  if (s == m_sections.end()) return nullptr;
  auto k = s->second.find(key);
  return k == s->second.end() ? nullptr : &k->second;
}

int Profile::getInt(const std::string& section, const std::string& key, int fallback) const {
  const std::string* text = find(section, key);
  if (!text) return fallback;
  // Like the desktop's reader: leading digits count, anything else reads as 0.
  int value = 0;
  const char* first = text->data();
  const char* last = first + text->size();
  // from_chars accepts '-' but not '+', so a leading '+' is stepped over here; an empty value, or
  // one that is only '+', yields 0 rather than the fallback.
  if (first != last && *first == '+') ++first;
  auto [end, error] = std::from_chars(first, last, value);
  (void)end;
  // A value beyond the range of int also fails and yields 0.
  return error == std::errc() ? value : 0;
}

std::string Profile::getString(const std::string& section, const std::string& key,
                               const std::string& fallback) const {
  const std::string* text = find(section, key);
  return text ? *text : fallback;
}

bool Profile::writeInt(const std::string& section, const std::string& key, int value) {
  return writeString(section, key, std::to_string(value));
}

bool Profile::writeString(const std::string& section, const std::string& key,
                          const std::string& value) {
  // Storing an empty string is a removal, so getString afterwards returns its fallback.
  if (value.empty()) return removeKey(section, key);
  // Line breaks would split the entry; keep the first line only.
  m_sections[section][key] = trim(value.substr(0, value.find_first_of("\r\n")));
  // Memory is updated first, so after a failed flush the new value is still read back.
  return flush();
}

bool Profile::removeKey(const std::string& section, const std::string& key) {
  auto s = m_sections.find(section);
  // Removing from a missing section still flushes, rewriting the file with the same content.
  if (s != m_sections.end()) s->second.erase(key);
  return flush();
}

Profile::Batch::~Batch() {
  // Only the outermost batch writes, and only when something changed while it was open.
  if (--m_profile.m_batchDepth == 0 && m_profile.m_unwritten) m_profile.flush();
}

bool Profile::flush() const {
  // With no path, every change counts as written.
  if (m_path.empty()) return true;
  if (m_batchDepth > 0) {
    // Remembered so that the closing batch knows to write.
    m_unwritten = true;
    return true;
  }
  m_unwritten = false;
  std::error_code ignored;
  std::filesystem::path file(m_path);
  // Errors making the folder are ignored; the open that follows reports the failure.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  std::string text = serialize();
  out.write(text.data(), std::streamsize(text.size()));
  // True only when the buffered text reached the stream without error.
  return bool(out.flush());
}

}  // namespace studio
