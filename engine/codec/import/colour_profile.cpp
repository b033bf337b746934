/*
 * Converts a picture's embedded ICC profile to sRGB with Little CMS, and builds a Display P3
 * profile in memory for readers whose file names that space by code points. convertToSrgb opens
 * the given bytes and the built-in sRGB profile in a context of its own, then transforms either
 * the palette or every row in place. displayP3Profile returns an empty vector on any failure,
 * which convertToSrgb takes as nothing to do.
 */
#include "engine/codec/import/colour_profile.h"

#include <memory>
#include <string>

#include <lcms2.h>

namespace picture_import {

namespace {

// Deleters take void* so that std::unique_ptr<void, ...> can hold the library's opaque handles and
// release them on every return path.
struct ContextDeleter {
  void operator()(void* context) const { cmsDeleteContext(static_cast<cmsContext>(context)); }
};
struct ProfileDeleter {
  void operator()(void* profile) const { cmsCloseProfile(static_cast<cmsHPROFILE>(profile)); }
};
struct TransformDeleter {
  void operator()(void* transform) const {
    cmsDeleteTransform(static_cast<cmsHTRANSFORM>(transform));
  }
};

// Profiles that describe sRGB itself are left alone, so such pictures keep
// their exact bytes.
bool describesSrgb(cmsHPROFILE profile) {
  // Zeroed so the text stays terminated even when the call writes nothing into it.
  char text[256] = {};
  cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", text, sizeof text);
  return std::string(text).find("sRGB") != std::string::npos;
}

}  // namespace

std::vector<BYTE> displayP3Profile() {
  const cmsCIExyY white{0.3127, 0.3290, 1.0};
  const cmsCIExyYTRIPLE primaries{{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}};
  // The sRGB curve: a power of 2.4 with a linear foot.
  const cmsFloat64Number curve[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
  std::vector<BYTE> bytes;
  cmsContext ctx = cmsCreateContext(nullptr, nullptr);
  if (!ctx) return bytes;
  // Type 4 takes the five values as g, a, b, c, d: Y = (aX + b)^g from d up and cX below it. For
  // example, X = 0.5 gives (0.474 + 0.052)^2.4 ≈ 0.214. One curve serves all three channels.
  cmsToneCurve* tone = cmsBuildParametricToneCurve(ctx, 4, curve);
  cmsToneCurve* curves[3] = {tone, tone, tone};
  cmsHPROFILE profile = tone ? cmsCreateRGBProfileTHR(ctx, &white, &primaries, curves) : nullptr;
  cmsUInt32Number size = 0;
  if (profile) {
    cmsMLU* description = cmsMLUalloc(ctx, 1);
    // describesSrgb reads this description, and it holds no "sRGB", so a picture with this profile
    // is always converted.
    cmsMLUsetASCII(description, "en", "US", "Display P3");
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
    cmsMLUfree(description);
    // The first save, with no buffer, only reports the size; the second writes into a buffer of
    // that size.
    if (cmsSaveProfileToMem(profile, nullptr, &size) && size > 0) {
      bytes.resize(size);
      if (!cmsSaveProfileToMem(profile, bytes.data(), &size)) bytes.clear();
    }
    cmsCloseProfile(profile);
  }
  if (tone) cmsFreeToneCurve(tone);
  cmsDeleteContext(ctx);
  return bytes;
}

PictureFailure convertToSrgb(Picture& picture, const std::vector<BYTE>& bytes) {
  // An empty profile means the picture is taken as sRGB already; this includes the empty result of
  // a failed displayP3Profile.
  if (bytes.empty()) return PictureFailure::None;
  // A context per call: pictures are prepared on several threads at once.
  std::unique_ptr<void, ContextDeleter> context(cmsCreateContext(nullptr, nullptr));
  if (!context) return PictureFailure::OutOfMemory;
  cmsContext ctx = static_cast<cmsContext>(context.get());
  std::unique_ptr<void, ProfileDeleter> source(
      cmsOpenProfileFromMemTHR(ctx, bytes.data(), cmsUInt32Number(bytes.size())));
  if (!source) return PictureFailure::ColourProfile;
  cmsHPROFILE from = static_cast<cmsHPROFILE>(source.get());
  // Gray, CMYK and other non-RGB profiles leave the picture untouched, and so do profiles
  // described as sRGB.
  if (cmsGetColorSpace(from) != cmsSigRgbData || describesSrgb(from)) return PictureFailure::None;
  std::unique_ptr<void, ProfileDeleter> target(cmsCreate_sRGBProfileTHR(ctx));
  if (!target) return PictureFailure::OutOfMemory;

  // A palette entry is an RGBQUAD laid out blue, green, red, reserved, so it is transformed as a
  // four-byte BGRA sample; channels 3 and 4 match their row layout.
  const bool indexed = picture.channels == 1;
  const cmsUInt32Number format = indexed                 ? TYPE_BGRA_8
                                 : picture.channels == 4 ? TYPE_BGRA_8
                                                         : TYPE_BGR_8;
  // Only four-channel pictures copy alpha through. The unique_ptrs are released in reverse order
  // of declaration, so the transform and the profiles go before the context that owns them.
  std::unique_ptr<void, TransformDeleter> transform(
      cmsCreateTransformTHR(ctx, from, format, static_cast<cmsHPROFILE>(target.get()), format,
                            INTENT_PERCEPTUAL, picture.channels == 4 ? cmsFLAGS_COPY_ALPHA : 0));
  if (!transform) return PictureFailure::ColourProfile;
  cmsHTRANSFORM t = static_cast<cmsHTRANSFORM>(transform.get());
  if (indexed) {
    cmsDoTransform(t, picture.palette.data(), picture.palette.data(),
                   cmsUInt32Number(picture.palette.size()));
    // The fourth byte of every entry is set to 0 after the transform.
    for (RGBQUAD& entry : picture.palette) entry.rgbReserved = 0;
    return PictureFailure::None;
  }
  // Rows are converted in place, one row width of pixels per call.
  for (int y = 0; y < picture.height; ++y) {
    cmsDoTransform(t, picture.row(y), picture.row(y), cmsUInt32Number(picture.width));
  }
  return PictureFailure::None;
}

}  // namespace picture_import
