/*
 * Reads a whole file into memory, finds where its container block starts and which kind it is, and
 * hands that block to the codec reader, so loadContainer expects a ContainerFile filled by
 * openContainerFile. Saving goes through SafeSaveFile, and the damage helpers turn a ReadStatus
 * into one warning line.
 */
#include "tools/project_file.h"

#include <cstring>

#include "engine/codec/byte_io.h"
#include "engine/codec/container.h"
#include "engine/render/tavengine.h"
#include "platform/file.h"

namespace tool {

namespace {

// 2 << 30 is 2 GiB; longer files are refused before the buffer is sized.
constexpr std::int64_t kMaxFileBytes = std::int64_t(2) << 30;

bool findSaverBlock(const std::vector<BYTE>& bytes, std::size_t& offset) {
  static const char magic[] = "VODA_S21";
  // Scans backwards from the last offset where a 12-byte header (8 magic bytes and a 32-bit
  // length) fits, so the block nearest the end wins; a file under 12 bytes starts at 0 and the
  // loop never runs.
  for (std::size_t at = bytes.size() >= 12 ? bytes.size() - 12 + 1 : 0; at-- > 0;) {
    if (std::memcmp(bytes.data() + at, magic, 8) != 0) continue;
    // A match counts only when its stored length reaches exactly the end, e.g. magic at 1000 with
    // length 24 in a 1024-byte file.
    if (at + codec::loadU32(bytes.data() + at + 8) == bytes.size()) {
      offset = at;
      return true;
    }
  }
  return false;
}

}  // namespace

bool openContainerFile(const std::string& path, ContainerFile& out, std::string& error) {
  CFile file;
  if (!file.Open(path, CFile::modeRead)) {
    error = "cannot open the file";
    return false;
  }
  const std::int64_t length = file.GetLength();
  if (length < 0 || length > kMaxFileBytes) {
    error = "the file is too large";
    return false;
  }
  out.bytes.resize(std::size_t(length));
  // An empty file skips the read and then fails both container checks.
  if (length > 0 && file.Read(out.bytes.data(), UINT(length)) != UINT(length)) {
    error = "cannot read the file";
    return false;
  }
  if (out.bytes.size() >= 6 && std::memcmp(out.bytes.data(), "VODA_P", 6) == 0) {
    out.blockOffset = 0;
    out.kind = codec::ContainerKind::Project;
    return true;
  }
  if (findSaverBlock(out.bytes, out.blockOffset)) {
    out.kind = codec::ContainerKind::ScreenSaver;
    return true;
  }
  error = "not a project or screen-saver file";
  return false;
}

bool loadContainer(const ContainerFile& file, CTavEngine& engine, std::string& error,
                   codec::ReadStatus* status) {
  CMemFile block(file.bytes.data() + file.blockOffset, file.bytes.size() - file.blockOffset);
  codec::ReadOptions options;
  options.kind = file.kind;
  options.status = status;
  if (codec::readContainer(engine, block, options) != codec::ReadOutcome::Loaded) {
    error = "not a project or screen-saver file";
    return false;
  }
  return true;
}

bool saveProjectFile(const std::string& path, CTavEngine& engine, std::string& error) {
  SafeSaveFile save(path);
  if (save.open() && codec::writeProject(engine, *engine.settings, save.file()) && save.commit()) {
    return true;
  }
  // When the save gives no reason of its own, a generic one is used.
  error = save.error().empty() ? "cannot write the file" : save.error();
  return false;
}

const char* problemName(codec::ChunkProblem problem) {
  switch (problem) {
    case codec::ChunkProblem::Cut: return "cut";
    case codec::ChunkProblem::Refused: return "refused";
    case codec::ChunkProblem::Missing: return "missing";
  }
  // A value outside the three named problems falls back to "damaged".
  return "damaged";
}

std::string damageWarning(const std::string& path, const codec::ReadStatus& status) {
  std::string text = path + ": warning: the file is damaged";
  if (status.endsEarly) text += " (it ends before its declared length)";
  text += "; only what could be read was loaded";
  for (std::size_t i = 0; i < status.damage.size(); ++i) {
    // The first item follows a colon and the rest commas, e.g. "...was loaded: A cut, B missing".
    text += i ? ", " : ": ";
    text += status.damage[i].tag + " " + problemName(status.damage[i].problem);
  }
  return text;
}

}  // namespace tool
