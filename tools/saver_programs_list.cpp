#include "tools/saver_programs_list.h"

#include <cstddef>
#include <vector>

namespace tool {

namespace {

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

bool continues(const std::string& line) { return !line.empty() && line.back() == '\\'; }

bool startsList(const std::string& line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first != std::string::npos && line.compare(first, 9, "programs:") == 0;
}

// Where the list starts and the index of its last line; -1 when there is
// none. false when the text cannot be edited safely.
bool findList(const std::vector<std::string>& lines, int& first, int& last, std::string& error) {
  first = last = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!startsList(lines[i])) continue;
    if (first != -1) {
      error = "it has more than one \"programs:\" list";
      return false;
    }
    first = int(i);
    std::size_t end = i;
    while (continues(lines[end])) {
      if (++end == lines.size()) {
        error = "its \"programs:\" list runs to the end of the file without ending";
        return false;
      }
    }
    last = int(end);
  }
  return true;
}

std::string entryLine(const SaverProgram& program) {
  return "\t\t\"" + program.name + "\" " + program.command + " --root\t\t\t\t    \\n\\";
}

// Whether a list line is an entry that runs command: optional "-", optional
// visual ("GL:"), optional quoted name, then the command word.
bool runsCommand(const std::string& line, const std::string& command) {
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos) return false;
  if (line.compare(at, 9, "programs:") == 0) return false;
  if (line[at] == '-') at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos) return false;
  const std::size_t colon = line.find(':', at);
  const std::size_t space = line.find_first_of(" \t\"", at);
  if (colon != std::string::npos && colon < space) at = line.find_first_not_of(" \t", colon + 1);
  if (at == std::string::npos) return false;
  if (line[at] == '"') {
    const std::size_t close = line.find('"', at + 1);
    if (close == std::string::npos) return false;
    at = line.find_first_not_of(" \t", close + 1);
    if (at == std::string::npos) return false;
  }
  if (line.compare(at, command.size(), command) != 0) return false;
  const std::size_t after = at + command.size();
  return after == line.size() || line[after] == ' ' || line[after] == '\t' || line[after] == '\\';
}

// Takes the entries that run command out of the list lines; the list keeps
// its continuation marks so it still ends where it did.
int dropEntries(std::vector<std::string>& lines, int first, int& last, const std::string& command) {
  int removed = 0;
  std::string& head = lines[std::size_t(first)];
  const std::size_t cut = head.find("programs:") + 9;
  if (runsCommand(head.substr(cut), command)) {
    head = head.substr(0, cut) + (continues(head) ? "\\" : "");
    ++removed;
  }
  for (int i = last; i > first; --i) {
    if (!runsCommand(lines[std::size_t(i)], command)) continue;
    const bool wasLast = i == last;
    lines.erase(lines.begin() + i);
    --last;
    ++removed;
    // The line before now ends the list.
    if (wasLast && continues(lines[std::size_t(last)])) lines[std::size_t(last)].pop_back();
  }
  return removed;
}

}  // namespace

std::optional<std::string> addSaverProgram(const std::string& text, const SaverProgram& program,
                                           std::string& error) {
  std::vector<std::string> lines = splitLines(text);
  int first = 0;
  int last = 0;
  if (!findList(lines, first, last, error)) return std::nullopt;
  if (first == -1) {
    lines.push_back("programs:\t\t\t\t\t\t\t\t      \\");
    lines.push_back(entryLine(program));
    lines.back().pop_back();  // the list ends here
    return joinLines(lines);
  }
  dropEntries(lines, first, last, program.command);
  // Split the first line after "programs:" so the entry leads the list and
  // whatever followed on that line comes after it.
  std::string& head = lines[std::size_t(first)];
  const std::size_t cut = head.find("programs:") + 9;
  std::string rest = head.substr(cut);
  head = head.substr(0, cut) + "\t\t\t\t\t\t\t\t      \\";
  const bool restBlank = rest.find_first_not_of(" \t\\") == std::string::npos;
  std::vector<std::string> insert{entryLine(program)};
  if (!restBlank) {
    insert.push_back(rest);
  } else if (!continues(rest)) {
    // The list held nothing more: the entry ends it.
    insert.back().pop_back();
  }
  lines.insert(lines.begin() + first + 1, insert.begin(), insert.end());
  return joinLines(lines);
}

std::optional<std::string> removeSaverProgram(const std::string& text, const std::string& command,
                                              int& removed, std::string& error) {
  removed = 0;
  std::vector<std::string> lines = splitLines(text);
  int first = 0;
  int last = 0;
  if (!findList(lines, first, last, error)) return std::nullopt;
  if (first != -1) removed = dropEntries(lines, first, last, command);
  return joinLines(lines);
}

std::optional<std::string> shellWord(const std::string& path) {
  bool plain = !path.empty();
  for (unsigned char c : path) {
    if (c < 0x20 || c == 0x7F || c == '\'' || c == '"' || c == '\\') return std::nullopt;
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '/' || c == '.' || c == '_' || c == '-' || c == '+';
    plain = plain && safe;
  }
  return plain ? path : "'" + path + "'";
}

bool validSaverName(const std::string& name) {
  if (name.empty()) return false;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F || c == '"' || c == '\\') return false;
  }
  return true;
}

}  // namespace tool
