#pragma once
// The cast window's member commands on the document's selected slot, placing
// a dragged member on the stage or the timeline, and importing picture files
// dropped from the file manager.

#include <string>
#include <vector>

#include "engine/codec/picture_failure.h"
#include "platform/wintypes.h"

class CTavrinexDoc;

namespace studio {

enum class MemberKind { Empty, Image, Text };

MemberKind memberKind(const CTavrinexDoc& doc, int slot);

struct DroppedFiles;

// The picture import dialog: the chosen files fill the empty slots from the
// selected one onward (a taken slot sends them to the next empty one).
DroppedFiles importIntoSelectedSlot(CTavrinexDoc& doc);

// Each returns true when it acted (the views are then updated).
bool deleteSelectedMember(CTavrinexDoc& doc);
bool cutSelectedMember(CTavrinexDoc& doc);
bool copySelectedMember(CTavrinexDoc& doc);
// Replaces a member already in the slot.
bool pasteIntoSelectedSlot(CTavrinexDoc& doc);

// The selected member dropped on the stage at a stage point. False when
// nothing was placed.
bool dropMemberOnStage(CTavrinexDoc& doc, CPoint stagePoint);

struct UnreadableFile {
  std::string path;
  codec::PictureFailure failure = codec::PictureFailure::Damaged;
};

struct DroppedFiles {
  bool chosen = true;  // false: the import dialog was cancelled
  int imported = 0;
  std::vector<UnreadableFile> unreadable;  // files that could not be read as pictures
  std::vector<std::string> noRoom;         // files left over when the cast was full
};

// The files go into the slot at `slot` when it is empty, and into the next
// empty slots from there. SelectedMember ends on the last slot filled.
// keepSize: the pictures keep their own size instead of being fitted to the stage.
DroppedFiles importDroppedFiles(CTavrinexDoc& doc, int slot, const std::vector<std::string>& paths,
                                bool keepSize = false);

// The one message naming the files that were not imported; empty when all were.
std::string droppedFilesMessage(const DroppedFiles& result);

}  // namespace studio
