#include <string>
#include <vector>

#include "saver/saver_main.h"

int main(int argc, char** argv) {
  return saver::saverMain(std::vector<std::string>(argv + 1, argv + argc));
}
