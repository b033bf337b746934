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
#include "studio/shell/recent_file_list.h"
#include "studio/shell/user_prompts.h"

class CTavrinexDoc;

namespace studio {

class ProjectSerializer {
public:
  virtual ~ProjectSerializer() = default;
  virtual codec::ReadOutcome load(CTavrinexDoc& doc, CFile& file) = 0;
  virtual bool save(CTavrinexDoc& doc, CFile& file) = 0;
};

class DocumentFiles {
public:
  DocumentFiles(CTavrinexDoc& doc, ProjectSerializer& serializer, UserPrompts& prompts,
                Profile& profile, RecentFileList& recent);

  // Called after the document got a new project (new or opened), so the views
  // start over.
  void setProjectReplaced(std::function<void()> callback) { m_replaced = std::move(callback); }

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

private:
  bool saveTo(const std::string& path);
  void remember(const std::string& path);
  void projectReplaced();

  CTavrinexDoc& m_doc;
  ProjectSerializer& m_serializer;
  UserPrompts& m_prompts;
  Profile& m_profile;
  RecentFileList& m_recent;
  std::function<void()> m_replaced;
};

// The project filter of the open and save dialogs ("name|pattern||").
std::string projectDialogFilter();

}  // namespace studio
