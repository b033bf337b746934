/*
 * Decodes the bytes with BMPRead and puts the result into the slot only when it has a source.
 * Success means AdoptMember returned 1.
 */
#include "engine/codec/member_image_file.h"

#include "engine/cast/memberdata.h"

namespace codec {

bool putMemberImage(memberdata& cast, int slot, const void* data, std::size_t size, int packed) {
  memberdata::b_data picture = memberdata::BMPRead(data, size, packed);
  if (!picture.source) return false;
  return cast.AdoptMember(slot, picture) == 1;
}

}  // namespace codec
