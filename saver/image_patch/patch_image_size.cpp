// Build step: copies the linked runtime and writes its own length into its
// own-size record, so the exported screen saver finds the data behind it.

#include <cstdio>
#include <fstream>
#include <iterator>

#include "saver/own_image.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: patch_image_size RUNTIME OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in.is_open()) {
    std::fprintf(stderr, "patch_image_size: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<BYTE> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!saver::patchOwnSize(image)) {
    std::fprintf(stderr, "patch_image_size: %s has no own-size record\n", argv[1]);
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
  if (!out.flush()) {
    std::fprintf(stderr, "patch_image_size: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
