#pragma once
// Runs tavrin-tool in process and keeps what it printed.

#include <sstream>
#include <string>
#include <vector>

#include "tools/commands.h"

namespace tool_test {

struct ToolResult {
  int code;
  std::string out;
  std::string err;
};

inline ToolResult tool(const std::vector<std::string>& words) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = tool::runTool(words, out, err);
  return {code, out.str(), err.str()};
}

}  // namespace tool_test
