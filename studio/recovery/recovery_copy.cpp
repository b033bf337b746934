/*
 * Writes and reads the recovery copy's text header, which is a fixed first line, a path= line, a
 * time= line and an empty line, followed by the unchanged project bytes. recoveryCopyBytes builds
 * the header and appends the project. parseRecoveryHeader checks for the same three lines within
 * the first kLongestRecoveryHeader bytes and reports where the project begins.
 */
#include "studio/recovery/recovery_copy.h"

#include <algorithm>
#include <cstring>

namespace studio {
namespace {

constexpr char kFirstLine[] = "TAVRIN RECOVERY 1";
constexpr std::size_t kLongestPath = 4096;

// Bytes below 0x20 and 0x7f count; a newline in the path would add a line to the header.
bool holdsControlCharacters(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

bool parseSeconds(const std::string& text, std::int64_t* seconds) {
  // At most 18 digits stays within int64, so stoll cannot throw; signs and spaces are refused.
  if (text.empty() || text.size() > 18 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  *seconds = std::stoll(text);
  return true;
}

}  // namespace

std::vector<BYTE> recoveryCopyBytes(const RecoveryCopyHeader& header,
                                    const std::vector<BYTE>& project) {
  // A path the header cannot carry makes the copy untitled, never unreadable.
  const bool pathFits =
      header.projectPath.size() <= kLongestPath && !holdsControlCharacters(header.projectPath);
  const std::string text =
      std::string(kFirstLine) + "\npath=" + (pathFits ? header.projectPath : std::string()) +
      "\ntime=" + std::to_string(std::max<std::int64_t>(header.madeAt, 0)) + "\n\n";
  std::vector<BYTE> bytes(text.begin(), text.end());
  bytes.insert(bytes.end(), project.begin(), project.end());
  return bytes;
}

bool parseRecoveryHeader(const BYTE* bytes, std::size_t size, RecoveryCopyHeader* header,
                         std::size_t* projectStart) {
  const std::string text(reinterpret_cast<const char*>(bytes),
                         std::min(size, kLongestRecoveryHeader));
  // The blank line ends the header, and the search stays within the first kLongestRecoveryHeader
  // bytes.
  const std::size_t end = text.find("\n\n");
  if (end == std::string::npos) return false;
  std::vector<std::string> lines;
  // Each '\n' up to and including the first one of the pair ends a line. For example,
  // "A\nB\nC\n\n" yields exactly the lines A, B and C.
  for (std::size_t at = 0; at <= end;) {
    const std::size_t newline = text.find('\n', at);
    lines.push_back(text.substr(at, newline - at));
    at = newline + 1;
  }
  if (lines.size() != 3 || lines[0] != kFirstLine || lines[1].rfind("path=", 0) != 0 ||
      lines[2].rfind("time=", 0) != 0) {
    return false;
  }
  RecoveryCopyHeader read;
  read.projectPath = lines[1].substr(5);
  // A path must be empty or begin with '/'.
  if (holdsControlCharacters(read.projectPath) || read.projectPath.size() > kLongestPath ||
      (!read.projectPath.empty() && read.projectPath[0] != '/')) {
    return false;
  }
  if (!parseSeconds(lines[2].substr(5), &read.madeAt)) return false;
  *header = std::move(read);
  *projectStart = end + 2;
  return true;
}

}  // namespace studio
