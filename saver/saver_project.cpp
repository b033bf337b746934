/*
 * Loads an exported saver's data block from a file offset into a SaverProject. loadSaverBlock()
 * opens the file at the offset and lets the container reader fill the engine and the links,
 * optionally leaving bitmap members to a LazyCast. It also checks that the stage can be drawn. On
 * any failure, makeEmpty() clears the score, labels, cast, settings and links. loadConfigPicture()
 * checks the block's magic and reads only its config picture.
 */
#include "saver/saver_project.h"

#include <cstring>

#include "engine/cast/memberdata.h"
#include "engine/codec/container.h"
#include "engine/score/framedata.h"
#include "engine/score/labeldata.h"
#include "platform/bitmap.h"

namespace saver {

namespace {

bool openAt(CFile& file, const std::string& path, std::uint32_t offset) {
  // The offset must lie inside the file, and the seek must land exactly on it.
  return file.Open(path, CFile::modeRead) && offset < file.GetLength() &&
         file.Seek(offset, CFile::begin) == offset;
}

// A stage the runtime can make a picture for.
bool drawableStage(const ProjectSettings& settings) {
  return settings.width > 0 && settings.height > 0 && settings.width <= Bitmap::kMaxSide &&
         settings.height <= Bitmap::kMaxSide &&
         std::size_t(settings.width) * std::size_t(settings.height) * 4 <= Bitmap::kMaxBytes;
}

void makeEmpty(SaverProject& project) {
  framedata& score = *project.engine.score;
  score.DeleteFrame();
  // firstLabel() is read again after each erase, so the loop never walks a list that is changing.
  for (const labeldata* record = score.labels().firstLabel(); record;
       record = score.labels().firstLabel())
    score.LabelErase(record->frame);
  project.lazyCast.reset();
  project.engine.cast->DeleteMember();
  *project.engine.settings = ProjectSettings{};
  project.links.clear();
}

}  // namespace

bool loadSaverBlock(SaverProject& project, const std::string& path, std::uint32_t offset,
                    MemberLoading loading) {
  CFile file;
  codec::ReadOptions options;
  options.kind = codec::ContainerKind::ScreenSaver;
  options.links = &project.links;
  // Any earlier lazy cast is dropped first, so a Whole load never keeps one.
  project.lazyCast.reset();
  if (loading == MemberLoading::Lazy) {
    project.lazyCast = std::make_unique<LazyCast>(*project.engine.cast, path);
    options.deferMember = [lazy = project.lazyCast.get()](int number, std::int64_t at,
                                                          std::uint32_t size) {
      return lazy->defer(number, at, size);
    };
  }
  const bool loaded =
      openAt(file, path, offset) &&
      codec::readContainer(project.engine, file, options) == codec::ReadOutcome::Loaded &&
      drawableStage(*project.engine.settings);
  if (!loaded) makeEmpty(project);
  // finishLoading runs only after full success. On failure, makeEmpty has already reset lazyCast.
  if (loaded && project.lazyCast) project.lazyCast->finishLoading();
  return loaded;
}

bool loadConfigPicture(memberdata& cast, const std::string& path, std::uint32_t offset) {
  CFile file;
  if (!openAt(file, path, offset)) return false;
  char magic[8] = {};
  if (file.Read(magic, 8) != 8 || std::memcmp(magic, "VODA_S21", 8) != 0) return false;
  // Rewinds to the block's first byte, so the reader starts with the magic included.
  file.Seek(offset, CFile::begin);
  codec::readConfigPicture(cast, file);
  return true;
}

}  // namespace saver
