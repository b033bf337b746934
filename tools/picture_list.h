#pragma once
// The pictures a slideshow is made of: files as given, folders walked.

#include <cstdint>
#include <string>
#include <vector>

namespace tool {

using PictureList = std::vector<std::string>;

// True when the file starts like a picture the import reads.
bool looksLikePictureFile(const std::string& path);

// Files in the order given; a folder gives every picture file under it, in
// name order, its sub-folders walked where they fall in that order. A path
// that does not exist sets error.
PictureList collectPictures(const std::vector<std::string>& paths, std::string& error);

// The same order for the same seed on every machine.
void shufflePictures(PictureList& pictures, std::uint64_t seed);

}  // namespace tool
