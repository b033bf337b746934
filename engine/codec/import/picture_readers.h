#pragma once
// One reader per picture format, each over the file's bytes in memory.
// Every reader gives nothing for bytes that do not decode and never trusts a
// size or count in the file (see limits in picture.h).

#include <cstddef>
#include <optional>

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

std::optional<DecodedPicture> readBmp(const BYTE* data, std::size_t size);
std::optional<DecodedPicture> readPng(const BYTE* data, std::size_t size);
std::optional<DecodedPicture> readJpeg(const BYTE* data, std::size_t size, DecodeHint hint);
std::optional<DecodedPicture> readGif(const BYTE* data, std::size_t size);
std::optional<DecodedPicture> readWebp(const BYTE* data, std::size_t size);
std::optional<DecodedPicture> readHeif(const BYTE* data, std::size_t size);
std::optional<DecodedPicture> readTiff(const BYTE* data, std::size_t size);

std::optional<DecodedPicture> readPicture(PictureFormat format, const BYTE* data, std::size_t size,
                                          DecodeHint hint);

}  // namespace picture_import
