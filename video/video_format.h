#pragma once
// The kinds of file a playback can be written to, chosen by the extension.

#include <optional>
#include <string>

namespace video {

enum class VideoFormat { Mp4, WebM, Gif };

// ".mp4", ".webm" or ".gif" in any case; nothing for any other name.
std::optional<VideoFormat> formatOfPath(const std::string& path);

const char* extensionOf(VideoFormat format);  // without the dot

}  // namespace video
