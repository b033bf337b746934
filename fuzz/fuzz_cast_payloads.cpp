// The cast's chunk payloads and BMP images; the first byte picks the reader.
#include "engine/cast/memberdata.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  if (size < 1) return 0;
  memberdata cast;
  const unsigned char* payload = data + 1;
  const std::size_t length = size - 1;
  // The first byte modulo 6 picks the reader; cases 4 and 5 differ only in SetMember's last
  // argument.
  switch (data[0] % 6) {
    case 0: cast.MemberStatusRead(length, payload); break;
    case 1: cast.TxtRead(length, payload, -1); break;
    case 2: cast.TextStatusRead(length, payload, -1); break;
    case 3: cast.WaveRead(payload, length); break;
    case 4: cast.SetMember(0, payload, length, 0); break;
    default: cast.SetMember(0, payload, length, 1); break;
  }
  // Every slot is queried afterwards, so whatever a reader stored is read back as well.
  for (int slot = 0; slot < memberdata::kSlots; ++slot) cast.GetCheckPoint(slot, 1, 1);
  return 0;
}
