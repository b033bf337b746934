/*
 * Recognizes a picture format from its signature bytes and hands the bytes to that format's
 * reader. sniffFormat tests the signatures in a fixed order and readPicture switches on the
 * result, so a format added to the enum needs both a signature and a case.
 */
#include "engine/codec/import/picture_readers.h"

#include <cstring>

namespace picture_import {

namespace {

bool startsWith(const BYTE* data, std::size_t size, const char* magic, std::size_t length,
                std::size_t at = 0) {
  // The size check comes first, so memcmp never reads past the data; at lets a signature sit after
  // a length field.
  return size >= at + length && std::memcmp(data + at, magic, length) == 0;
}

}  // namespace

PictureFormat sniffFormat(const BYTE* data, std::size_t size) {
  if (!data) return PictureFormat::Unknown;
  if (startsWith(data, size, "BM", 2)) return PictureFormat::Bmp;
  if (startsWith(data, size, "\x89PNG\r\n\x1a\n", 8)) return PictureFormat::Png;
  if (startsWith(data, size, "\xFF\xD8\xFF", 3)) return PictureFormat::Jpeg;
  if (startsWith(data, size, "GIF87a", 6) || startsWith(data, size, "GIF89a", 6)) {
    return PictureFormat::Gif;
  }
  // WebP is a RIFF file whose form type at offset 8 is WEBP.
  if (startsWith(data, size, "RIFF", 4) && startsWith(data, size, "WEBP", 4, 8)) {
    return PictureFormat::WebP;
  }
  // HEIC and AVIF both start with a box size and then ftyp at offset 4; either goes to readHeif.
  if (startsWith(data, size, "ftyp", 4, 4)) return PictureFormat::Heif;
  // These literals hold a zero byte, which is why lengths are passed rather than taken from the
  // string.
  if (startsWith(data, size, "II*\0", 4) || startsWith(data, size, "MM\0*", 4)) {
    return PictureFormat::Tiff;
  }
  return PictureFormat::Unknown;
}

ReadResult readPicture(PictureFormat format, const BYTE* data, std::size_t size, DecodeHint hint) {
  switch (format) {
    case PictureFormat::Bmp:
      return readBmp(data, size);
    case PictureFormat::Png:
      return readPng(data, size);
    case PictureFormat::Jpeg:
      return readJpeg(data, size, hint);
    case PictureFormat::Gif:
      return readGif(data, size);
    case PictureFormat::WebP:
      return readWebp(data, size);
    case PictureFormat::Heif:
      return readHeif(data, size);
    case PictureFormat::Tiff:
      return readTiff(data, size);
    case PictureFormat::Unknown:
      break;
  }
  return PictureFailure::UnknownKind;
}

}  // namespace picture_import
