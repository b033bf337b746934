#pragma once
// Why a picture file cannot be imported, in the tool's words.

#include <string>

#include "engine/codec/picture_failure.h"

namespace tool {

// "cannot be read as a picture: the file is cut off" and the like.
std::string pictureFailureWords(codec::PictureFailure failure);

}  // namespace tool
