#pragma once
// Pictures with an embedded colour profile (wide-gamut phone photos, Adobe
// RGB) converted to sRGB, the colours the stage shows.

#include <vector>

#include "engine/codec/import/picture.h"

namespace picture_import {

// Converts the pixels (or, for an indexed picture, its palette) from the
// profile to sRGB. Nothing is done for an empty, sRGB or non-RGB profile (a
// gray picture stays gray); ColourProfile when the profile is broken or
// cannot be converted from.
PictureFailure convertToSrgb(Picture& picture, const std::vector<BYTE>& profile);

// An ICC profile of Display P3 (P3 primaries, D65 white, the sRGB curve),
// for files that name that space by code points instead of a profile.
std::vector<BYTE> displayP3Profile();

}  // namespace picture_import
