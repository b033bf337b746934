/*
 * Builds the picture paths for a slideshow: named files are kept as given, folders are walked
 * recursively in sorted order, and the list can be shuffled into the same order for a given seed.
 */
#include "tools/picture_list.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/codec/import/picture_file.h"

namespace tool {

namespace fs = std::filesystem;

namespace {

void walkFolder(const fs::path& folder, PictureList& out, std::string& error) {
  std::error_code failed;
  std::vector<fs::path> entries;
  // All entries are read before any is visited so they can be sorted by path; a listing error
  // stops the walk with the folder named in error.
  for (fs::directory_iterator it(folder, failed), end; !failed && it != end; it.increment(failed))
    entries.push_back(it->path());
  if (failed) {
    error = folder.string() + ": " + failed.message();
    return;
  }
  std::sort(entries.begin(), entries.end());
  for (const fs::path& entry : entries) {
    std::error_code ignored;
    // An error while checking an entry just skips it; the first error from a sub-folder ends the
    // walk.
    if (fs::is_directory(entry, ignored))
      walkFolder(entry, out, error);
    else if (fs::is_regular_file(entry, ignored) && looksLikePictureFile(entry.string()))
      out.push_back(entry.string());
    if (!error.empty()) return;
  }
}

}  // namespace

bool looksLikePictureFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  BYTE head[16] = {};
  // Reads up to 16 bytes; a file that cannot be opened or is shorter passes only the bytes it
  // gave, down to 0.
  in.read(reinterpret_cast<char*>(head), sizeof head);
  return picture_import::looksLikePicture(head,
                                          std::size_t(std::max<std::streamsize>(in.gcount(), 0)));
}

PictureList collectPictures(const std::vector<std::string>& paths, std::string& error) {
  PictureList pictures;
  for (const std::string& path : paths) {
    std::error_code failed;
    const fs::file_status status = fs::status(path, failed);
    if (failed || !fs::exists(status)) {
      error = path + ": no such file or folder";
      return {};
    }
    // Paths naming files are kept without the header check; any error empties the whole result.
    if (fs::is_directory(status))
      walkFolder(path, pictures, error);
    else
      pictures.push_back(path);
    if (!error.empty()) return {};
  }
  return pictures;
}

void shufflePictures(PictureList& pictures, std::uint64_t seed) {
  // Fisher-Yates on the engine's raw numbers: library distributions differ
  // between standard libraries.
  std::mt19937_64 numbers(seed);
  // Each step swaps slot i - 1 with slot numbers() % i, so with i = 3 slot 2 trades places with a
  // slot from 0 to 2.
  for (std::size_t i = pictures.size(); i > 1; --i)
    std::swap(pictures[i - 1], pictures[std::size_t(numbers() % i)]);
}

}  // namespace tool
