#pragma once
// Runs install-saver --idle as a user would and reads the autostart entries it
// writes, for the tests that then start what the session would.

#include <filesystem>
#include <string>
#include <vector>

namespace saver_test {

// The words of the entry's Exec line; empty when it has none.
std::vector<std::string> execWords(const std::filesystem::path& entry);

// tavrin-tool with these arguments and HOME; its exit code, or -1.
int runTool(const std::vector<std::string>& args, const std::string& folder,
            const std::string& home);

}  // namespace saver_test
