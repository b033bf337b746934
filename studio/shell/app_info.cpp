#include "studio/shell/app_info.h"

namespace studio {

const char* const kAppTitle = "タヴリン";
const char* const kProjectFilter = "ﾀｳﾞﾘﾝﾌﾟﾛｼﾞｪｸﾄ ﾌｧｲﾙ (*.nap)";
const char* const kProjectExtension = "nap";

}  // namespace studio
