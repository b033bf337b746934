/*
 * Checks that pictureFailureMessage starts with the file name and a fixed first line, then names
 * the particular failure, and that pictureFailureReason gives each of the eight failures its own
 * reason.
 */
#include "studio/shell/picture_failure_texts.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using codec::PictureFailure;

TEST(PictureFailureTexts, EachFailureSaysWhatIsWrong) {
  const struct {
    PictureFailure failure;
    const char* words;
  } cases[] = {
      {PictureFailure::NoFile, "ファイルを開けませんでした"},
      {PictureFailure::UnknownKind, "BMP, PNG, JPEG, GIF, WebP, HEIC, AVIF, TIFF"},
      {PictureFailure::Unsupported, "対応していません"},
      {PictureFailure::Truncated, "途中で切れています"},
      {PictureFailure::Damaged, "壊れています"},
      {PictureFailure::TooLarge, "一辺 16384 ピクセル"},
      {PictureFailure::OutOfMemory, "メモリが足りません"},
      {PictureFailure::ColourProfile, "カラープロファイル"},
  };
  std::set<std::string> reasons;
  for (const auto& c : cases) {
    const std::string message = studio::pictureFailureMessage("写真.jpg", c.failure);
    EXPECT_EQ(message.rfind("写真.jpg は画像として読みこめませんでした。\n", 0), 0u) << message;
    EXPECT_NE(message.find(c.words), std::string::npos) << message;
    reasons.insert(studio::pictureFailureReason(c.failure));
  }
  // The set drops duplicates, so its size equals the number of cases only if no two failures share
  // a reason text.
  EXPECT_EQ(reasons.size(), std::size(cases));
}

}  // namespace
