/*
 * Hands the arguments after the program name to runTool and returns its exit code.
 */
#include <iostream>

#include "tools/commands.h"

int main(int argc, char* argv[]) {
  return tool::runTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
