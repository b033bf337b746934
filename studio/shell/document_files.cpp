/*
 * DocumentFiles runs new, open, save and restore for the one project document. Each step that
 * replaces the document passes saveModified first, then claims or releases the ProjectLock and
 * loads or saves through the ProjectSerializer. It then sets the path name and modified flag and
 * calls the projectReplaced or settled callback. m_readOnly marks a project opened while another
 * instance held its lock, and save routes such a project to saveAs. Every successful open or save
 * records the path in the recent list and the profile.
 */
#include "studio/shell/document_files.h"

#include <cerrno>
#include <filesystem>

#include "studio/shell/app_info.h"
#include "studio/shell/damage_texts.h"
#include "studio/shell/tavrinex_doc.h"

namespace studio {
namespace {

std::string displayName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// On error the path comes back unchanged; otherwise "." and ".." are removed, so "/a/./b/../c.nap"
// becomes "/a/c.nap".
std::string absolute(const std::string& path) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full.lexically_normal().string();
}

// Why a save failed, in words the user can act on, on a line of its own;
// empty for other causes.
std::string saveFailureReason(int error, WorkerFault fault) {
  // A worker fault is reported in place of the errno.
  if (fault != WorkerFault::None) return std::string(1, '\n').append(workerFaultReason(fault));
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "\nディスクの空き容量が足りません。不要なファイルを削除するか、別の場所に保存してくだ"
             "さい。";
    case EROFS:
    case EACCES:
    case EPERM:
      return "\nこのフォルダーには書き込めません。別の場所に保存してください。";
    default:
      return {};
  }
}

}  // namespace

// The filter text, then "|*.nap||".
std::string projectDialogFilter() {
  return std::string(kProjectFilter) + "|*." + kProjectExtension + "||";
}

DocumentFiles::DocumentFiles(CTavrinexDoc& doc, ProjectSerializer& serializer, UserPrompts& prompts,
                             Profile& profile, RecentFileList& recent)
    : m_doc(doc),
      m_serializer(serializer),
      m_prompts(prompts),
      m_profile(profile),
      m_recent(recent) {}

void DocumentFiles::projectReplaced() {
  if (m_replaced) m_replaced();
}

void DocumentFiles::settled() {
  if (m_settled) m_settled();
}

bool DocumentFiles::claimLock(const std::string& path, bool* readOnly) {
  *readOnly = false;
  // Any claim result other than HeldByOther counts as the lock being ours.
  if (m_lock.claim(path) != ProjectLock::Claim::HeldByOther) return true;
  const auto owner = parseLockOwner(readLockText(projectLockPath(path)));
  // Declining keeps the current project; accepting opens the file read-only.
  if (!m_prompts.confirm(lockedProjectQuestion(displayName(path), owner))) return false;
  *readOnly = true;
  return true;
}

void DocumentFiles::remember(const std::string& path) {
  m_recent.add(path);
  m_recent.save(m_profile);
}

bool DocumentFiles::newDocument() {
  if (!saveModified()) return false;
  // A new project has no file, so the old file's lock goes.
  m_lock.release();
  m_readOnly = false;
  m_doc.OnNewDocument();
  m_doc.resetEditingState();
  projectReplaced();
  return true;
}

bool DocumentFiles::openDocument() {
  std::string path = m_prompts.chooseFileToOpen(projectDialogFilter());
  if (path.empty()) return false;
  return openDocument(path);
}

bool DocumentFiles::openRecent(int index) {
  // An index outside the list returns false and leaves the list as it is.
  if (index < 0 || index >= int(m_recent.paths().size())) return false;
  std::string path = m_recent.paths()[index];
  if (openDocument(path)) return true;
  // A file that can no longer be opened leaves the list.
  auto& paths = m_recent.paths();
  // Found again by value; only the first match is removed.
  for (int i = 0; i < int(paths.size()); ++i) {
    if (paths[i] == path) {
      m_recent.remove(i);
      m_recent.save(m_profile);
      break;
    }
  }
  return false;
}

bool DocumentFiles::openDocument(const std::string& requested) {
  if (!saveModified()) return false;
  // Made absolute first, so the lock, the recent list and the path name all use one form.
  const std::string path = absolute(requested);
  CFile file;
  // An unreadable file leaves the current project and its lock as they were.
  if (!file.Open(path, CFile::modeRead)) {
    m_prompts.message(displayName(path) + " を開くことができません。", MessageIcon::Stop);
    return false;
  }
  bool readOnly = false;
  if (!claimLock(path, &readOnly)) return false;
  m_readOnly = readOnly;
  // From here the old contents are gone, and every outcome below puts a document in place and
  // returns true.
  m_doc.DeleteContents();
  codec::ReadOutcome outcome = m_serializer.load(m_doc, file);
  file.Close();
  if (const WorkerFault fault = m_serializer.lastFault(); fault != WorkerFault::None) {
    m_lock.release();
    m_readOnly = false;
    m_prompts.message(displayName(path) + " を開けませんでした。\n" + workerFaultReason(fault),
                      MessageIcon::Stop);
    // What was read before the fault is no whole project: start an empty one.
    m_doc.OnNewDocument();
    m_doc.resetEditingState();
    projectReplaced();
    return true;
  }
  if (outcome == codec::ReadOutcome::WrongMagic) {
    m_lock.release();
    m_readOnly = false;
    m_prompts.message("このファイルはタヴリンのプロジェクトではありません。", MessageIcon::None);
    // The empty project stays untitled, so a later save cannot overwrite
    // the file that was not a project.
    m_doc.setPathName({});
    m_doc.SetModifiedFlag(false);
    projectReplaced();
    // The document was replaced (by the empty project), so start-up goes on.
    return true;
  }
  // The path name and flag are set before projectReplaced, so listeners see the new title; the
  // damage warning comes after.
  m_doc.refreshStageSize();
  m_doc.setPathName(path);
  m_doc.SetModifiedFlag(false);
  remember(path);
  projectReplaced();
  if (!m_doc.loadStatus().complete()) {
    // damagedPath makes save ask before writing over this file.
    m_doc.setDamagedPath(path);
    m_prompts.message(damagedFileWarning(displayName(path), m_doc.loadStatus()),
                      MessageIcon::Warning);
  }
  return true;
}

bool DocumentFiles::save() {
  // An untitled or read-only project goes through saveAs.
  if (m_doc.pathName().empty() || m_readOnly) return saveAs();
  // Writing over the damaged file would lose for good what could not be read.
  if (m_doc.pathName() == m_doc.damagedPath() &&
      !m_prompts.confirm(damagedOverwriteQuestion(m_doc.title()))) {
    return false;
  }
  return saveTo(m_doc.pathName());
}

bool DocumentFiles::saveAs() {
  std::string suggested = m_doc.pathName().empty() ? m_doc.title() : m_doc.pathName();
  std::string path =
      m_prompts.chooseFileToSave(projectDialogFilter(), kProjectExtension, suggested);
  if (path.empty()) return false;
  // "demo" becomes "demo.nap"; "demo.txt" is kept as it is.
  if (std::filesystem::path(path).extension().empty()) path += std::string(".") + kProjectExtension;
  return saveTo(absolute(path));
}

bool DocumentFiles::saveTo(const std::string& path) {
  // The target's lock is claimed before writing, so a file open in another instance is never
  // written.
  if (m_lock.claim(path) == ProjectLock::Claim::HeldByOther) {
    m_prompts.message(displayName(path) + " は他のタヴリンで開かれているため、保存できません。",
                      MessageIcon::Stop);
    return false;
  }
  std::error_code ignored;
  // Checked before writing, only to choose the message.
  const bool replacing = std::filesystem::exists(path, ignored);
  SafeSaveFile target(path);
  // Short-circuits: commit runs only after a complete serialization.
  bool written = target.open() && m_serializer.save(m_doc, target.file()) && target.commit();
  if (!written) {
    // SafeSaveFile's own error comes first, otherwise the file's last error.
    const int error = target.errorNumber() != 0 ? target.errorNumber() : target.file().lastError();
    m_prompts.message(displayName(path) + " を保存できませんでした。" +
                          saveFailureReason(error, m_serializer.lastFault()) +
                          (replacing ? "\n元のファイルは変更されていません。" : ""),
                      MessageIcon::Stop);
    // The lock goes back to the project still open.
    if (!m_doc.pathName().empty() && !m_readOnly) m_lock.claim(m_doc.pathName());
    return false;
  }
  m_readOnly = false;
  m_doc.setPathName(path);
  m_doc.SetModifiedFlag(false);
  // The damage mark clears only when the damaged path itself was saved over.
  if (path == m_doc.damagedPath()) m_doc.setDamagedPath({});
  remember(path);
  settled();
  return true;
}

bool DocumentFiles::saveModified() {
  if (!m_doc.IsModified()) return true;
  switch (m_prompts.askToSave(m_doc.title())) {
    case SaveAnswer::Save:
      // save may go through saveAs and return false on a cancelled chooser, which stops the caller
      // as a cancel would.
      return save();
    case SaveAnswer::Discard:
      settled();
      return true;
    case SaveAnswer::Cancel:
      return false;
  }
  // Any value outside the three answers counts as a cancel.
  return false;
}

DocumentFiles::Restore DocumentFiles::restoreDocument(CFile& project,
                                                      const std::string& originalPath) {
  if (!saveModified()) return Restore::Cancelled;
  bool readOnly = false;
  // A copy with no original path restores as untitled, so no file's lock is kept.
  if (originalPath.empty()) {
    m_lock.release();
  } else if (!claimLock(originalPath, &readOnly)) {
    return Restore::Cancelled;
  }
  m_readOnly = readOnly;
  m_doc.DeleteContents();
  const codec::ReadOutcome outcome = m_serializer.load(m_doc, project);
  m_doc.refreshStageSize();
  // A copy that is not a project leaves the document untitled.
  m_doc.setPathName(outcome == codec::ReadOutcome::Loaded ? originalPath : std::string());
  // The restored changes are not in the project file yet.
  m_doc.SetModifiedFlag(outcome == codec::ReadOutcome::Loaded);
  projectReplaced();
  return outcome == codec::ReadOutcome::Loaded ? Restore::Restored : Restore::NotAProject;
}

}  // namespace studio
