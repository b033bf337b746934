/*
 * Loads the client libraries first, then passes saverMain the arguments without the program name.
 */
#include <string>
#include <vector>

#include "saver/saver_main.h"
#include "saver/self_contained/client_libraries.h"

int main(int argc, char** argv) {
  saver::loadClientLibraries();
  return saver::saverMain(std::vector<std::string>(argv + 1, argv + argc));
}
