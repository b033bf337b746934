/*
 * Checks helpNotice on three paths: the text must contain the expected phrase, and only a
 * non-empty page is offered for copying, shown whole on its own line.
 */
#include "studio/shell/help_notice.h"

#include <gtest/gtest.h>

namespace {

TEST(HelpNotice, SaysWhatIsMissingAndOffersThePathOnlyWhenThereIsAFile) {
  const struct {
    std::string page;
    const char* words;
    bool copies;
  } cases[] = {
      {"", "ヘルプ ファイルが見つかりません。", false},
      {"/usr/share/doc/tavrin/ヘルプ.html", "ブラウザーが見つかりません", true},
      {"/opt/help dir/index.html", "ブラウザーで開いてください", true},
  };
  for (const auto& c : cases) {
    const studio::HelpNotice notice = studio::helpNotice(c.page);
    EXPECT_NE(notice.text.find(c.words), std::string::npos) << notice.text;
    // An empty page must give an empty pathToCopy, so there is nothing to copy when no help file
    // exists.
    EXPECT_EQ(notice.pathToCopy, c.copies ? c.page : std::string()) << c.page;
    // The path is shown whole, on a line of its own.
    if (c.copies) {
      EXPECT_NE(notice.text.find("\n" + c.page), std::string::npos) << notice.text;
    }
  }
}

}  // namespace
