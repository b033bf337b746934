/*
 * Maps a path's extension, ignoring case, to a VideoFormat, and maps a VideoFormat back to its
 * extension without the dot.
 */
#include "video/video_format.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace video {

std::optional<VideoFormat> formatOfPath(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  // Lowering the extension first lets "CLIP.MP4" match ".mp4"; the unsigned char parameter keeps
  // tolower defined for bytes above 127.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  if (extension == ".mp4") return VideoFormat::Mp4;
  if (extension == ".webm") return VideoFormat::WebM;
  if (extension == ".gif") return VideoFormat::Gif;
  return std::nullopt;
}

const char* extensionOf(VideoFormat format) {
  switch (format) {
    case VideoFormat::Mp4:
      return "mp4";
    case VideoFormat::WebM:
      return "webm";
    case VideoFormat::Gif:
      return "gif";
  }
  // Reached only for a value outside the three enumerators, such as one produced by a cast.
  return "";
}

}  // namespace video
