#pragma once
// Screen-saver files made by the tests: a runtime image (any bytes, or the
// real patched runtime) followed by a project's data block with links.

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "engine/cast/memberdata.h"
#include "engine/codec/container.h"
#include "engine/render/tavengine.h"
#include "engine/score/framedata.h"
#include "engine/score/labeldata.h"
#include "platform/file.h"

namespace saver_test {

// The block's "LURL" chunk: per link a reserved u16, a byte count and UTF-16LE units.
inline void writeLinks(CFile& file, const std::vector<std::string>& links) {
  codec::writeChunk(file, "LURL", [&] {
    for (const std::string& link : links) {
      std::vector<BYTE> record = {0, 0, BYTE(link.size() * 2), BYTE((link.size() * 2) >> 8)};
      for (char c : link) {
        record.push_back(BYTE(c));
        record.push_back(0);
      }
      file.Write(record.data(), UINT(record.size()));
    }
  });
}

// The runtime image, then the block (with links when given), its length
// covering everything after the image.
inline std::vector<BYTE> saverFileBytes(CTavEngine& engine, const std::vector<BYTE>& image,
                                        const std::vector<std::string>& links = {}) {
  CMemFile file;
  memberdata configCast;
  codec::writeScreenSaver(engine, *engine.settings, configCast, image, file);
  if (!links.empty()) writeLinks(file, links);
  const std::uint32_t length = std::uint32_t(file.GetLength() - std::int64_t(image.size()));
  file.Seek(std::int64_t(image.size()) + 8, CFile::begin);
  file.Write(&length, 4);
  return file.Detach();
}

inline std::vector<BYTE> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::vector<BYTE>& bytes, bool executable) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (executable) ::chmod(path.c_str(), 0755);
}

inline void setLabel(framedata& score, int frame, const char* name, std::vector<int> jumps = {},
                     int sound = -1) {
  labeldata record;
  std::strncpy(record.name, name, labeldata::kNameSize - 1);
  for (std::size_t i = 0; i < jumps.size() && i < labeldata::kJumps; ++i) record.jump[i] = jumps[i];
  record.sound = sound;
  record.frame = frame;
  score.LabelSet(&record);
}

}  // namespace saver_test
