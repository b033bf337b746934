#pragma once
// One reader per picture format, each over the file's bytes in memory.
// Every reader says why bytes do not decode and never trusts a size or count
// in the file (see size_limits.h).

#include <cstddef>

#include "engine/codec/import/picture.h"

namespace picture_import {

enum class PictureFormat { Unknown, Bmp, Png, Jpeg, Gif, WebP, Heif, Tiff };

// The format the first bytes announce.
PictureFormat sniffFormat(const BYTE* data, std::size_t size);

// The size the picture is going to be reduced into, so a reader that can
// decode smaller (JPEG) saves the work; 0 x 0 decodes at full size.
struct DecodeHint {
  int fitWidth = 0;
  int fitHeight = 0;
};

using ReadResult = codec::PictureResult<DecodedPicture>;

ReadResult readBmp(const BYTE* data, std::size_t size);
ReadResult readPng(const BYTE* data, std::size_t size);
ReadResult readJpeg(const BYTE* data, std::size_t size, DecodeHint hint);
ReadResult readGif(const BYTE* data, std::size_t size);
ReadResult readWebp(const BYTE* data, std::size_t size);
ReadResult readHeif(const BYTE* data, std::size_t size);
ReadResult readTiff(const BYTE* data, std::size_t size);

// UnknownKind for Unknown.
ReadResult readPicture(PictureFormat format, const BYTE* data, std::size_t size, DecodeHint hint);

}  // namespace picture_import
