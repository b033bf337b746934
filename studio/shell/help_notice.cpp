/*
 * Builds the no-browser notice: with a page it shows and offers that path for copying, otherwise
 * only a missing-file text.
 */
#include "studio/shell/help_notice.h"

namespace studio {

HelpNotice helpNotice(const std::string& page) {
  if (page.empty()) return {"ヘルプ ファイルが見つかりません。", {}};
  return {
      "ヘルプを表示するブラウザーが見つかりません。\n"
      "次のファイルをブラウザーで開いてください。\n" +
          page,
      page};
}

}  // namespace studio
