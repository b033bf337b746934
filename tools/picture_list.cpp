#include "tools/picture_list.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>

namespace tool {

namespace fs = std::filesystem;

namespace {

void walkFolder(const fs::path& folder, PictureList& out, std::string& error) {
  std::error_code failed;
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(folder, failed), end; !failed && it != end; it.increment(failed))
    entries.push_back(it->path());
  if (failed) {
    error = folder.string() + ": " + failed.message();
    return;
  }
  std::sort(entries.begin(), entries.end());
  for (const fs::path& entry : entries) {
    std::error_code ignored;
    if (fs::is_directory(entry, ignored))
      walkFolder(entry, out, error);
    else if (hasPictureExtension(entry.string()) && fs::is_regular_file(entry, ignored))
      out.push_back(entry.string());
    if (!error.empty()) return;
  }
}

}  // namespace

bool hasPictureExtension(const std::string& path) {
  std::string extension = fs::path(path).extension().string();
  for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (const char* known : {".bmp", ".jpg", ".jpeg", ".png"}) {
    if (extension == known) return true;
  }
  return false;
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
  for (std::size_t i = pictures.size(); i > 1; --i)
    std::swap(pictures[i - 1], pictures[std::size_t(numbers() % i)]);
}

}  // namespace tool
