#include "studio/timeline/timeline_commands.h"

#include "engine/score/itemdata.h"
#include "studio/shell/command_ids.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/stage/fit_to_stage.h"
#include "studio/timeline/timeline_edits.h"
#include "studio/timeline/timeline_hints.h"
#include "studio/timeline/timeline_selection.h"

namespace studio {

void runTimelineCommand(CTavrinexDoc& doc, TimelineHost& host, int id) {
  if (!doc.engine() || !doc.settings()) return;
  tightenSelection(doc);
  namespace tc = timeline_command;
  switch (id) {
    case tc::kOk:
    case tc::kCancel:
      return;  // the window never closes by keyboard
    case command::kEditCopy:
    case command::kEditCut:
    case command::kEditPaste:
    case command::kEditUndo:
      host.forwardToMainWindow(id);
      return;
    case tc::kDelete:
      deleteSelectedCells(doc);
      break;
    case tc::kLinkStraight:
      setSelectionLink(doc, kLinkStraight);
      break;
    case tc::kLinkCurve:
      setSelectionLink(doc, kLinkCurve);
      break;
    case tc::kUnlink:
      unlinkSelection(doc);
      break;
    case tc::kGroupStraight:
      groupSelection(doc, kLinkStraight);
      break;
    case tc::kGroupCurve:
      groupSelection(doc, kLinkCurve);
      break;
    case tc::kUngroup:
      ungroupSelection(doc);
      break;
    case tc::kEffect: {
      const int entry = host.chooseEffect(effectPreselection(doc));
      if (entry < 0) return;
      applyEffect(doc, entry);
      break;
    }
    case tc::kFrameFunction:
      host.editFrameFunction(doc.CurrentFrame);
      doc.UpdateAllViews(kHintTimelineAndPicture);
      return;
    case tc::kInsertFrames:
      insertFrames(doc);
      break;
    case tc::kDeleteFrames:
      deleteFrames(doc);
      break;
    case tc::kInsertTrack:
      insertTrack(doc);
      break;
    case tc::kDeleteTrack:
      deleteTrack(doc);
      break;
    case tc::kFitToStage:
      fitSelectionToStage(doc);  // marks and updates by itself when it changed anything
      return;
    case tc::kWizard:
      if (!host.runWizard()) {
        doc.UpdateAllViews(kHintScoreChanged);
        return;
      }
      break;
    default:
      return;
  }
  // Link, group and effect take no undo snapshot, which would otherwise mark the change.
  doc.SetModifiedFlag();
  doc.UpdateAllViews(kHintScoreChanged);
}

}  // namespace studio
