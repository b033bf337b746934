#pragma once
// The settings file: an INI file of sections and keys, read once and written
// back whole on every change, so a crash never loses what was already stored.

#include <map>
#include <string>

namespace studio {

class Profile {
public:
  // An empty path keeps everything in memory (tests, or no usable folder).
  explicit Profile(std::string path = {});

  const std::string& path() const { return m_path; }

  int getInt(const std::string& section, const std::string& key, int fallback) const;
  std::string getString(const std::string& section, const std::string& key,
                        const std::string& fallback = {}) const;
  // False when the file could not be written; the value is kept in memory.
  bool writeInt(const std::string& section, const std::string& key, int value);
  bool writeString(const std::string& section, const std::string& key, const std::string& value);
  // An empty value removes the key.
  bool removeKey(const std::string& section, const std::string& key);

  // Changes made while a batch is open reach the file once, when the
  // outermost batch closes (the program's closing stores many keys at once).
  class Batch {
  public:
    explicit Batch(Profile& profile) : m_profile(profile) { ++m_profile.m_batchDepth; }
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

  private:
    Profile& m_profile;
  };

  // The file's text as it would be written.
  std::string serialize() const;
  // Replaces the content by what the text holds; lines that are neither a
  // section, a key nor a comment are ignored.
  void parse(const std::string& text);

private:
  bool flush() const;
  const std::string* find(const std::string& section, const std::string& key) const;

  std::string m_path;
  int m_batchDepth = 0;
  mutable bool m_unwritten = false;  // changed while a batch was open
  // Sections and keys compare without regard to case, like the desktop's INI calls.
  struct NoCase {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  std::map<std::string, std::map<std::string, std::string, NoCase>, NoCase> m_sections;
};

}  // namespace studio
