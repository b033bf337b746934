#pragma once
// What the program says when it cannot show its help: without a browser the
// help file's path, with a button that copies it.

#include <string>

namespace studio {

inline constexpr const char* kCopyHelpPathButton = "パスをコピー";

struct HelpNotice {
  std::string text;
  std::string pathToCopy;  // empty: nothing to copy, no copy button
};

// page empty: the help file is not installed.
HelpNotice helpNotice(const std::string& page);

}  // namespace studio
