#pragma once
// What the user is told when a picture file cannot be imported: which file,
// and what is wrong with it.

#include <string>

#include "engine/codec/picture_failure.h"

namespace studio {

// The reason alone, one sentence: "ファイルが途中で切れています。"
std::string pictureFailureReason(codec::PictureFailure failure);

// "<name> は画像として読みこめませんでした。" and the reason on a line of its own.
std::string pictureFailureMessage(const std::string& fileName, codec::PictureFailure failure);

}  // namespace studio
