/*
 * execWords splits the first Exec= line of a desktop entry at whitespace. runTool runs tavrin-tool
 * with the given HOME and an empty XDG_CONFIG_HOME, and waits up to 20 s for its exit code.
 */
#include "idle_install_run.h"

#include <fstream>
#include <sstream>

#include "saver_runner.h"

namespace saver_test {

std::vector<std::string> execWords(const std::filesystem::path& entry) {
  std::ifstream lines(entry);
  for (std::string line; std::getline(lines, line);) {
    // rfind starting at 0 matches only lines that begin with "Exec=".
    if (line.rfind("Exec=", 0) != 0) continue;
    std::istringstream words(line.substr(5));
    std::vector<std::string> out;
    for (std::string word; words >> word;) out.push_back(word);
    return out;
  }
  return {};
}

int runTool(const std::vector<std::string>& args, const std::string& folder,
            const std::string& home) {
  SaverProcess tool(std::string(TAVRIN_BIN_DIR) + "/tavrin-tool", args, folder,
                    {{"HOME", home}, {"XDG_CONFIG_HOME", ""}});
  int status = -1;
  return tool.waitExit(20000, status) ? status : -1;
}

}  // namespace saver_test
