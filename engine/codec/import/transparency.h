#pragma once
// Transparency as the cast knows it: one transparent colour per member.

#include "engine/codec/import/picture.h"

namespace picture_import {

// Leaves a picture without alpha (channels 1 or 3): fully transparent
// pixels take one colour that no visible pixel has, which is returned as
// the member's transparent colour; partly transparent pixels are blended
// onto the background (0x00BBGGRR). 0xFFFFFFFF when nothing is transparent.
COLORREF settleTransparency(Picture& picture, COLORREF background);

}  // namespace picture_import
