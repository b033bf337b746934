#pragma once
// Makes a whole slideshow project in the document: the stage, every picture
// imported into the cast as the program imports it, the cells of the plan
// placed as the program places them and fitted to the stage, and the music
// registered and started at the first frame.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/picture_failure.h"

class CTavrinexDoc;

namespace slideshow {

struct SlideshowRequest {
  std::vector<std::string> pictures;  // in the order they are shown
  int width = 1024;
  int height = 768;
  double seconds = 5;        // per picture, the change included
  double changeSeconds = 1;  // 0: no change
  int effect = 24;           // a wizard effect number; 24 is the cross blend
  std::optional<std::string> music;
  std::int32_t backColor = 0;  // 0x00BBGGRR
};

struct SlideshowOutcome {
  bool built = false;
  std::string error;  // why nothing was built
  // When a picture could not be read: which one, and why, for the caller to word.
  std::string failedPicture;
  codec::PictureFailure pictureFailure = codec::PictureFailure::None;
  int speed = 0;   // the project's speed setting
  int frames = 0;  // frames of one round of the show
};

// Pictures the cast holds at most.
constexpr int kMaxPictures = 100;

// The whole show is one undo step; on failure the document is left as it was.
SlideshowOutcome buildSlideshow(CTavrinexDoc& doc, const SlideshowRequest& request);

}  // namespace slideshow
