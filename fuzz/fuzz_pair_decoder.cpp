// The pair compressor's and the run coder's containers.
#include "engine/codec/pair_codec.h"
#include "engine/codec/run_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  codec::pairDecompress(data, size);
  codec::runDecode(data, size);
  return 0;
}
