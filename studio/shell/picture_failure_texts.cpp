/*
 * Maps each picture import failure to a Japanese sentence and puts the file name before it for the
 * full message.
 */
#include "studio/shell/picture_failure_texts.h"

#include "engine/codec/size_limits.h"

namespace studio {

std::string pictureFailureReason(codec::PictureFailure failure) {
  using codec::PictureFailure;
  switch (failure) {
    case PictureFailure::NoFile:
      return "ファイルを開けませんでした。";
    case PictureFailure::UnknownKind:
      return "読みこめる画像 (BMP, PNG, JPEG, GIF, WebP, HEIC, AVIF, TIFF) ではありません。";
    case PictureFailure::Unsupported:
      return "この保存のしかたの画像には対応していません。";
    case PictureFailure::Truncated:
      return "ファイルが途中で切れています。";
    case PictureFailure::Damaged:
      return "ファイルが壊れています。";
    case PictureFailure::TooLarge:
      // The limits come from size_limits; shifting kMaxFileBytes right by 20 gives whole
      // megabytes, rounded down, so 50 << 20 bytes prints 50.
      return "画像が大きすぎます。一辺 " + std::to_string(size_limits::kMaxSide) +
             " ピクセル、ファイルは " + std::to_string(size_limits::kMaxFileBytes >> 20) +
             " MB まで読みこめます。";
    case PictureFailure::OutOfMemory:
      return "メモリが足りません。ほかのアプリケーションを終了してから、もう一度お試しください。";
    case PictureFailure::ColourProfile:
      return "画像の色の設定 (カラープロファイル) を sRGB に変換できません。";
    // None has no text, so pictureFailureMessage then ends with a bare line break.
    case PictureFailure::None:
      break;
  }
  return {};
}

std::string pictureFailureMessage(const std::string& fileName, codec::PictureFailure failure) {
  return fileName + " は画像として読みこめませんでした。\n" + pictureFailureReason(failure);
}

}  // namespace studio
