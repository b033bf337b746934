/*
 * Gives the progress window's caption for each mode and its status line for each status number the
 * container code reports.
 */
#include "studio/shell/progress_texts.h"

namespace studio {

const char* progressCaption(ProgressMode mode) {
  switch (mode) {
    case ProgressMode::Load:
      return "現在プロジェクトを展開しています。しばらくお待ちください。";
    case ProgressMode::Save:
      return "現在プロジェクトを保存しています。しばらくお待ちください。";
    case ProgressMode::Export:
      return "現在スクリーンセーバーを作成しています。しばらくお待ちください。";
  }
  // Reached only for a value outside the three named modes.
  return "";
}

const char* progressStatusText(int status) {
  // The index is the status number: 0 to 9 are reading steps, 10 to 18 and 20 are writing steps,
  // and 19 ends in " - ", ready for a member suffix.
  static const char* const kTexts[] = {
      "プロジェクト情報を読み込んでいます。",
      "ビットマップを読み込んでいます。",
      "タイムラインデータを読み込んでいます。",
      "グループデータを読み込んでいます。",
      "ビットマップステータスを読み込んでいます。",
      "テキストデータを読み込んでいます。",
      "テキストステータスを読み込んでいます。",
      "音声データを読み込んでいます。",
      "ラベル情報を読み込んでいます。",
      "圧縮ビットマップを読み込んでいます。",
      "プロジェクト情報を書き込んでいます。",
      "タイムラインデータを書き込んでいます。",
      "グループデータを書き込んでいます。",
      "圧縮ビットマップを書き込んでいます。",
      "音声データを書き込んでいます。",
      "テキストデータを書き込んでいます。",
      "ビットマップステータスを書き込んでいます。",
      "テキストステータスを書き込んでいます。",
      "ラベル情報を書き込んでいます。",
      "メンバーを作成しています - ",
      "設定画面データを書き込んでいます。",
  };
  // The count comes from the array itself, so adding a text widens the accepted range.
  if (status < 0 || status >= int(sizeof(kTexts) / sizeof(kTexts[0]))) return "";
  return kTexts[status];
}

std::string memberSuffix(int member) { return "メンバー(" + std::to_string(member) + ")"; }

}  // namespace studio
