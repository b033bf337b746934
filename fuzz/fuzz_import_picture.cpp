// The whole picture import on arbitrary bytes: every reader by the first
// bytes, then turning, colour conversion, fitting to a small stage and
// transparency, as the cast takes a file.

#include <cstddef>
#include <cstdint>

#include "engine/codec/import/picture_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  picture_import::ImportOptions options;
  options.stageWidth = 64;
  options.stageHeight = 48;
  options.background = 0x336699;
  picture_import::importPictureBytes(data, size, options);
  return 0;
}
