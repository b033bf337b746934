#include <iostream>

#include "saver/usage.h"

int main() {
  saver::printUsage(std::cout);
  return 0;
}
