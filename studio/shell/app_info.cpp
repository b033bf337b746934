/*
 * Holds the title, project filter and extension, and joins the title, a given version and a fixed
 * description line into the about text.
 */
#include "studio/shell/app_info.h"

namespace studio {

const char* const kAppTitle = "タヴリン";
const char* const kProjectFilter = "ﾀｳﾞﾘﾝﾌﾟﾛｼﾞｪｸﾄ ﾌｧｲﾙ (*.nap)";
const char* const kProjectExtension = "nap";

std::string aboutText(const std::string& version) {
  return std::string(kAppTitle) + " バージョン " + version +
         "\nアニメーション スクリーンセーバーの作成ツール";
}

}  // namespace studio
