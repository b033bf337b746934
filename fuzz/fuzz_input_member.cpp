// The member clipboard blob.
#include "engine/cast/memberdata.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  memberdata cast;
  cast.InputMember(7, data, size);
  // Reads back slot 7, the slot InputMember just wrote.
  cast.GetCheckPoint(7, 0, 0);
  return 0;
}
