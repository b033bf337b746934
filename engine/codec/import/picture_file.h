#pragma once
// The one way a picture file becomes cast members: the cast, the config
// picture and the command-line tool all call it. The file's format is told
// by its content (BMP, PNG, JPEG, GIF, WebP, HEIC/AVIF, TIFF); the picture
// is turned as the camera was held, converted to sRGB, reduced to fit the
// stage unless asked to keep its size, and its transparency becomes the
// member's transparent colour. A picture that needs none of that is the
// same member it always was, byte for byte.

#include <functional>
#include <string>
#include <vector>

#include "engine/codec/member_image_file.h"
#include "engine/codec/picture_failure.h"
#include "platform/wintypes.h"

class memberdata;

namespace picture_import {

struct ImportOptions {
  int stageWidth = 0;  // 0: no stage to fit into
  int stageHeight = 0;
  bool keepSize = false;
  COLORREF background = 0;  // what partly transparent pixels are blended onto
};

struct ImportedFrame {
  codec::MemberImage image;
  COLORREF transparent = 0xFFFFFFFF;
  int delayMs = 0;
};

// One frame for a still picture, several for an animated GIF or WebP.
struct ImportedPicture {
  std::vector<ImportedFrame> frames;
};

// The picture, or why it cannot be read: never an exception, memory running
// out included, so that a helper thread can call it.
using ImportResult = codec::PictureResult<ImportedPicture>;

ImportResult importPictureBytes(const BYTE* data, std::size_t size, const ImportOptions& options);
ImportResult importPictureFile(const std::string& path, const ImportOptions& options);

// Reads and prepares the files on both cores and hands each result to take
// in the order given, one at a time on the calling thread.
void importPictureFilesInOrder(const std::vector<std::string>& paths, const ImportOptions& options,
                               const std::function<void(std::size_t, ImportResult)>& take);

// Whether the file's first bytes name a picture format the importer reads.
bool looksLikePicture(const BYTE* data, std::size_t size);

// Puts one frame into a slot, with its transparent colour; false when it
// does not decode, and the slot keeps what it had.
bool putImportedFrame(memberdata& cast, int slot, const ImportedFrame& frame);

}  // namespace picture_import
