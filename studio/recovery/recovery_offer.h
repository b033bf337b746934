#pragma once
// The offer at start-up of the copies a run that did not end cleanly left:
// what the dialog lists, and what restoring and discarding one does.

#include <cstdint>
#include <string>

#include "studio/recovery/recovery_folder.h"

class CTavrinexDoc;

namespace studio {

class DocumentFiles;
class RecoveryKeeper;
class UserPrompts;

// The dialog's text above the list.
std::string recoveryOfferText();

// One row of the list: the project's file name ("無題" when untitled), its
// folder (empty when untitled) and the local time of the copy.
struct RecoveryRow {
  std::string project;
  std::string folder;
  std::string time;
};
RecoveryRow recoveryRow(const LeftCopy& copy);

// RestoredInPart: the copy was damaged and only what could be read opened.
enum class RestoreResult { Restored, RestoredInPart, Damaged, Cancelled };

class RecoveryOffer {
public:
  RecoveryOffer(RecoveryFolder& folder, DocumentFiles& files, CTavrinexDoc& doc,
                UserPrompts& prompts, RecoveryKeeper& keeper)
      : m_folder(folder), m_files(files), m_doc(doc), m_prompts(prompts), m_keeper(keeper) {}

  // Opens the copy as the document: with its original path, modified. A
  // copy that cannot be read is reported and kept aside; one that reads only
  // in part opens with the damaged project's warning and is kept aside too.
  // Once this run's own copy holds the project, the old copy goes.
  RestoreResult restore(const LeftCopy& copy, std::int64_t now);
  void discard(const LeftCopy& copy) { RecoveryFolder::remove(copy.file); }

private:
  void reportDamaged(const LeftCopy& copy);

  RecoveryFolder& m_folder;
  DocumentFiles& m_files;
  CTavrinexDoc& m_doc;
  UserPrompts& m_prompts;
  RecoveryKeeper& m_keeper;
};

}  // namespace studio
