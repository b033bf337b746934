// HEIC and AVIF files: the primary image, decoded with the container's own
// rotation, mirroring and crop applied by the library (never an EXIF tag on
// top of that, or phone photos turn twice); its ICC profile, or a Display
// P3 profile when the container says P3 by its colour code points.

#include <memory>

#include <libheif/heif.h>

#include "engine/codec/import/colour_profile.h"
#include "engine/codec/import/picture_readers.h"

namespace picture_import {

namespace {

struct ContextDeleter {
  void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleDeleter {
  void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageDeleter {
  void operator()(heif_image* image) const { heif_image_release(image); }
};
struct OptionsDeleter {
  void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};

// An ICC profile stored in the file is copied as raw bytes, up to the size limit. Failing that, an
// nclx description with the SMPTE EG 432-1 primaries yields the built-in Display P3 profile.
// Anything else gives an empty profile, which means sRGB.
std::vector<BYTE> profileOf(const heif_image_handle* handle) {
  std::vector<BYTE> profile;
  const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
  if (type == heif_color_profile_type_prof || type == heif_color_profile_type_rICC) {
    const std::size_t size = heif_image_handle_get_raw_color_profile_size(handle);
    if (size == 0 || size > size_limits::kMaxProfileBytes) return profile;
    profile.resize(size);
    if (heif_image_handle_get_raw_color_profile(handle, profile.data()).code != heif_error_Ok) {
      profile.clear();
    }
    return profile;
  }
  heif_color_profile_nclx* nclx = nullptr;
  if (heif_image_handle_get_nclx_color_profile(handle, &nclx).code == heif_error_Ok && nclx) {
    if (nclx->color_primaries == heif_color_primaries_SMPTE_EG_432_1) profile = displayP3Profile();
    heif_nclx_color_profile_free(nclx);
  }
  return profile;
}

// Subcodes are checked first: running out of data means a cut-off file, and a security limit that
// was hit means too large, whatever the main code says.
PictureFailure failureOf(const heif_error& error) {
  if (error.subcode == heif_suberror_End_of_data) return PictureFailure::Truncated;
  if (error.subcode == heif_suberror_Security_limit_exceeded) return PictureFailure::TooLarge;
  switch (error.code) {
    case heif_error_Memory_allocation_error:
      return PictureFailure::OutOfMemory;
    // Also a picture whose codec this system's library cannot decode.
    case heif_error_Unsupported_filetype:
    case heif_error_Unsupported_feature:
    case heif_error_Decoder_plugin_error:
      return PictureFailure::Unsupported;
    default:
      return PictureFailure::Damaged;
  }
}

}  // namespace

ReadResult readHeif(const BYTE* data, std::size_t size) {
  if (!data || size == 0) return PictureFailure::Truncated;
  std::unique_ptr<heif_context, ContextDeleter> context(heif_context_alloc());
  if (!context) return PictureFailure::OutOfMemory;
  // The limit is set before reading, so the library itself refuses oversized images.
  heif_context_set_maximum_image_size_limit(context.get(), size_limits::kMaxSide);
  // The bytes are read in place, so data must stay valid while the context lives, and the context
  // ends with this call.
  heif_error error = heif_context_read_from_memory_without_copy(context.get(), data, size, nullptr);
  if (error.code != heif_error_Ok) return failureOf(error);
  heif_image_handle* rawHandle = nullptr;
  error = heif_context_get_primary_image_handle(context.get(), &rawHandle);
  if (error.code != heif_error_Ok) return failureOf(error);
  // Owned from here on, so it is released on every later return.
  std::unique_ptr<heif_image_handle, HandleDeleter> handle(rawHandle);
  // The handle's size is checked before anything is decoded.
  if (!size_limits::sizeAcceptable(heif_image_handle_get_width(rawHandle),
                                   heif_image_handle_get_height(rawHandle))) {
    return PictureFailure::TooLarge;
  }
  const bool alpha = heif_image_handle_has_alpha_channel(rawHandle);
  std::unique_ptr<heif_decoding_options, OptionsDeleter> options(heif_decoding_options_alloc());
  if (!options) return PictureFailure::OutOfMemory;
  // A value of 0 makes the library apply the container's rotation, mirroring and crop while
  // decoding.
  options->ignore_transformations = 0;
  heif_image* rawImage = nullptr;
  error = heif_decode_image(rawHandle, &rawImage, heif_colorspace_RGB,
                            alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                            options.get());
  if (error.code != heif_error_Ok) return failureOf(error);
  std::unique_ptr<heif_image, ImageDeleter> image(rawImage);
  // Width and height come from the decoded image, not the handle, because rotation and crop can
  // change them.
  const int width = heif_image_get_width(rawImage, heif_channel_interleaved);
  const int height = heif_image_get_height(rawImage, heif_channel_interleaved);
  int stride = 0;
  const uint8_t* plane = heif_image_get_plane_readonly(rawImage, heif_channel_interleaved, &stride);
  const int channels = alpha ? 4 : 3;
  DecodedPicture result;
  // The reference stays valid because frames is not resized after this.
  Picture& picture = result.frames.emplace_back();
  // Each row must hold at least width samples of channels bytes; the stride may be larger.
  if (!plane || stride < width * channels) return PictureFailure::Damaged;
  const PictureFailure refused = allocate(picture, width, height, channels);
  if (refused != PictureFailure::None) return refused;
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = plane + std::size_t(stride) * std::size_t(y);
    BYTE* out = picture.row(y);
    for (int x = 0; x < width; ++x, in += channels, out += channels) {
      // The library delivers red, green, blue (and alpha), while the picture stores blue, green,
      // red.
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      if (alpha) out[3] = in[3];
    }
  }
  // The profile is read only after the pixels have been decoded.
  result.iccProfile = profileOf(rawHandle);
  return result;
}

}  // namespace picture_import
