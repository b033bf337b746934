/*
 * Loads and saves project files for the window-less document. Load reads a project container into
 * the document's engine, warns on err and remembers the path when only part of the file could be
 * read, and save refuses to write back over that same damaged file.
 */
#include "tools/tool_document.h"

#include <filesystem>

#include "engine/codec/container.h"
#include "tools/project_file.h"

namespace tool {

bool ToolDocument::load(const std::string& path, std::string& error) {
  ContainerFile file;
  if (!openContainerFile(path, file, error)) return false;
  if (file.kind != codec::ContainerKind::Project) {
    error = "not a project file";
    return false;
  }
  // Cleared before reading, so nothing of the fresh project mixes with what the file holds.
  doc.DeleteContents();
  CMemFile block(file.bytes.data(), file.bytes.size());
  codec::ReadOptions options;
  codec::ReadStatus status;
  options.status = &status;
  options.keepMemberStreams = true;
  if (codec::readContainer(*doc.engine(), block, options) != codec::ReadOutcome::Loaded) {
    error = "not a project file";
    return false;
  }
  if (!status.complete()) {
    err << "tavrin-tool: " << damageWarning(path, status) << "\n";
    damagedPath = path;
  }
  doc.refreshStageSize();
  return true;
}

bool ToolDocument::save(const std::string& path, std::string& error) {
  std::error_code ignored;
  // equivalent compares file identity, so another spelling of the damaged path is still caught;
  // when it fails, for example because the target does not exist yet, it gives false and the save
  // goes ahead.
  if (!damagedPath.empty() && std::filesystem::equivalent(damagedPath, path, ignored)) {
    // That would throw away what could not be read.
    error = "refusing to write the readable part over the damaged file; save to another file";
    return false;
  }
  return saveProjectFile(path, *doc.engine(), error);
}

}  // namespace tool
