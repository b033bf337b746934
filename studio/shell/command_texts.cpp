/*
 * A fixed table gives each command's menu, status and tooltip texts and is searched by id. The
 * toolbar order uses 0 for separators. The undo and redo entries are built from a verb, the step
 * name and a mnemonic.
 */
#include "studio/shell/command_texts.h"

#include "studio/shell/command_ids.h"

namespace studio {
namespace {

// Each id appears once, and every non-zero id of kMainToolbar has an entry here.
const CommandText kTexts[] = {
    {command::kFileNew, "新規作成(&N)", "新規にファイルを作成", "新規作成"},
    {command::kFileOpen, "開く(&O)...", "既存のファイルを開く", "開く"},
    {command::kFileSave, "上書き保存(&S)", "アクティブなファイルを上書きして保存", "上書き保存"},
    {command::kFileSaveAs, "名前を付けて保存(&A)...", "アクティブなファイルを名前を付けて保存",
     nullptr},
    {command::kEditUndo, "元に戻す(&U)", "直前に行った動作を元に戻す", "元に戻す"},
    {command::kEditRedo, "やり直し(&R)", "元に戻した動作をやり直す", "やり直し"},
    {command::kEditCut, "切り取り(&T)", "選択範囲を切り取ってクリップボードに移動", "切り取り"},
    {command::kEditCopy, "ｺﾋﾟｰ(&C)", "選択範囲をコピーしてクリップボードに保存", "コピー"},
    {command::kEditPaste, "貼り付け(&P)", "クリップボードの内容を貼り付け", "貼り付け"},
    {command::kEditDelete, "削除", "選択範囲を削除", "削除"},
    {command::kAppAbout, "タヴリンのﾊﾞｰｼﾞｮﾝ情報(&A)...", "プログラム情報、バージョン、著作権を表示",
     "バージョン情報"},
    {command::kAppExit, "タヴリンの終了(&X)", "アプリケーションを終了し、ファイルの保存を指示",
     "終了"},
    {command::kHelpContents, "目次（&C）", "ヘルプの目次を表示", "目次"},
    {command::kViewToolbar, "ﾂｰﾙ ﾊﾞｰ(&T)", "ツール バーの表示/非表示", "ツール バーの表示切り替え"},
    {command::kViewStatusBar, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", "ステータス バーの表示/非表示",
     "ステータス バーの表示切り替え"},
    {command::kCastWindow, "登録メンバー", "登録メンバー", "登録メンバー"},
    {command::kTimelineWindow, "タイムライン", "タイムライン", "タイムライン"},
    {command::kInformationWindow, "インフォメーション", "インフォメーション", "インフォメーション"},
    {command::kResetWindowLayout, "ウィンドウの配置を元に戻す", "ウィンドウを最初の配置に戻す",
     "ウィンドウの配置を元に戻す"},
    {command::kProjectSettings, "プロジェクト設定...", "プロジェクト設定", "プロジェクト設定"},
    {command::kImportImage, "画像の読みこみ...", "画像ファイルを登録メンバーに読みこむ",
     "画像の読みこみ"},
    {command::kSoundRegistration, "音声データの読みこみ...", "音声データの読みこみ",
     "音声データの読みこみ"},
    {command::kExportScreenSaver, "スクリーンセーバーの作成...", "スクリーンセーバーの作成",
     "スクリーンセーバーの作成"},
    {command::kExportVideo, "動画として書き出す...",
     "再生の様子を動画または GIF アニメーションに書き出す", "動画として書き出す"},
    {command::kZoomIn, "フィールドを拡大表示", "フィールドを拡大表示", "フィールドを拡大表示"},
    {command::kZoomOut, "フィールドを縮小表示", "フィールドを縮小表示", "フィールドを縮小表示"},
    {command::kZoomFit, "ウィンドウに合わせる", "ステージ全体をウィンドウに収めて表示",
     "ウィンドウに合わせる"},
    {command::kFlipVertical, "上下反転", "上下反転", "上下反転"},
    {command::kFlipHorizontal, "左右反転", "左右反転", "左右反転"},
    {command::kFirstFrame, nullptr, "最初に戻る", "最初に戻る"},
    {command::kFrameBack, nullptr, "１コマ前に", "１コマ前に"},
    {command::kPlay, nullptr, "再生", "再生"},
    {command::kStop, nullptr, "停止", "停止"},
    {command::kFrameForward, nullptr, "１コマ先に", "１コマ先に"},
    {command::kFullScreen, nullptr, "全画面表示", "全画面表示"},
};

}  // namespace

// A linear scan; ids with no entry, such as the recent-file entries and the pane commands, return
// null.
const CommandText* findCommandText(int id) {
  for (const CommandText& text : kTexts) {
    if (text.id == id) return &text;
  }
  return nullptr;
}

// 0 is a separator; no command id here is 0.
const int kMainToolbar[] = {
    command::kFileNew,
    command::kFileOpen,
    command::kFileSave,
    0,
    command::kEditCut,
    command::kEditCopy,
    command::kEditPaste,
    0,
    command::kSoundRegistration,
    0,
    command::kCastWindow,
    command::kTimelineWindow,
    command::kInformationWindow,
    command::kProjectSettings,
    0,
    command::kZoomIn,
    command::kZoomOut,
    command::kFlipVertical,
    command::kFlipHorizontal,
    0,
    command::kFirstFrame,
    command::kFrameBack,
    command::kPlay,
    command::kStop,
    command::kFrameForward,
    command::kFullScreen,
};
// The size comes from the array, so adding a button keeps it right.
const int kMainToolbarSize = int(sizeof(kMainToolbar) / sizeof(kMainToolbar[0]));

const char* const kReadyText = "ﾚﾃﾞｨ";

namespace {

// The mnemonic goes after the step so it ends the entry; for example, step "移動" gives "やり直し:
// 移動(&R)".
std::string historyMenuText(const char* verb, const char* mnemonic, const std::string& step) {
  std::string text = verb;
  if (!step.empty()) text += ": " + step;
  return text + mnemonic;
}

}  // namespace

std::string undoMenuText(const std::string& step) {
  return historyMenuText("元に戻す", "(&U)", step);
}

std::string redoMenuText(const std::string& step) {
  return historyMenuText("やり直し", "(&R)", step);
}

}  // namespace studio
