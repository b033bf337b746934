#pragma once
// New, open, save and save-as of the single document, with the prompt for a
// modified project, the recent-file list and the messages of a failed load
// or save. Reading and writing themselves go through a serializer (the
// progress window in the program, a direct call in tests).

#include <functional>
#include <string>

#include "engine/codec/container.h"
#include "platform/file.h"
#include "studio/shell/profile.h"
#include "studio/shell/project_lock.h"
#include "studio/shell/recent_file_list.h"
#include "studio/shell/user_prompts.h"
#include "studio/shell/worker_fault.h"

class CTavrinexDoc;

namespace studio {

class ProjectSerializer {
public:
  virtual ~ProjectSerializer() = default;
  virtual codec::ReadOutcome load(CTavrinexDoc& doc, CFile& file) = 0;
  virtual bool save(CTavrinexDoc& doc, CFile& file) = 0;
  // What threw in the last load or save, None when nothing did.
  virtual WorkerFault lastFault() const { return WorkerFault::None; }
};

class DocumentFiles {
public:
  DocumentFiles(CTavrinexDoc& doc, ProjectSerializer& serializer, UserPrompts& prompts,
                Profile& profile, RecentFileList& recent);

  // Called after the document got a new project (new or opened), so the views
  // start over.
  void setProjectReplaced(std::function<void()> callback) { m_replaced = std::move(callback); }
  // Called when the unsaved changes need no keeping any more: they were saved,
  // or the user answered "いいえ" to saving them.
  void setChangesSettled(std::function<void()> callback) { m_settled = std::move(callback); }

  bool newDocument();
  // True when the document was replaced: by the project, or by an empty
  // untitled one when the file was not a project. Asks for a path first.
  bool openDocument();
  bool openDocument(const std::string& path);
  bool openRecent(int index);
  bool save();
  bool saveAs();
  // The save prompt of a modified project: false when the user cancels or the save fails.
  bool saveModified();

  // Replaces the document by a project kept elsewhere (a recovery copy) that
  // belongs at originalPath (empty: untitled); it opens modified. Cancelled
  // when the user keeps the present project or the original's lock.
  enum class Restore { Cancelled, Restored, NotAProject };
  Restore restoreDocument(CFile& project, const std::string& originalPath);

  // Opened while another copy of the program holds the project: saving asks
  // for another name.
  bool readOnly() const { return m_readOnly; }

private:
  // Takes the project's lock, or asks to open it read-only when another copy
  // of the program holds it; false when the user declines.
  bool claimLock(const std::string& path, bool* readOnly);
  bool saveTo(const std::string& path);
  void settled();
  void remember(const std::string& path);
  void projectReplaced();

  CTavrinexDoc& m_doc;
  ProjectSerializer& m_serializer;
  UserPrompts& m_prompts;
  Profile& m_profile;
  RecentFileList& m_recent;
  std::function<void()> m_replaced;
  std::function<void()> m_settled;
  ProjectLock m_lock;
  bool m_readOnly = false;
};

// The project filter of the open and save dialogs ("name|pattern||").
std::string projectDialogFilter();

}  // namespace studio
