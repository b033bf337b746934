#include "studio/shell/member_blob.h"

namespace studio {

// The engine's member blob encoding has not landed yet; until then a copied
// member travels as its picture only (the packed DIB beside it).
std::vector<BYTE> outputMemberBlob(memberdata&, int) { return {}; }

int inputMemberBlob(memberdata&, int, const std::vector<BYTE>&) { return 0; }

}  // namespace studio
