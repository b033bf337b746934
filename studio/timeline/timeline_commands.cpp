/*
 * Runs one timeline command against the document through the TimelineHost. After checking for an
 * engine and settings, it tightens the selection and handles the commands that need no undo step:
 * Enter and Escape, clipboard and undo forwarding, and the frame function dialog. Every other id
 * opens an Edit named by stepName, runs one edit from timeline_edits and then sends
 * kHintScoreChanged. Commands the second switch does not list return without touching the score or
 * the views.
 */
#include "studio/timeline/timeline_commands.h"

#include "engine/score/itemdata.h"
#include "studio/shell/command_ids.h"
#include "studio/shell/edit.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/stage/fit_to_stage.h"
#include "studio/timeline/timeline_edits.h"
#include "studio/timeline/timeline_hints.h"
#include "studio/timeline/timeline_selection.h"

namespace studio {
namespace {

// The undo step of each editing command, named as its menu entry.
const char* stepName(int id) {
  namespace tc = timeline_command;
  // kOk, kCancel, kFitToStage and any unlisted id fall through to the empty name below.
  switch (id) {
    case tc::kDelete:
      return "削除";
    case tc::kLinkStraight:
    case tc::kLinkCurve:
      return "連結化";
    case tc::kUnlink:
      return "連結解除";
    case tc::kGroupStraight:
    case tc::kGroupCurve:
      return "グループ化";
    case tc::kUngroup:
      return "グループ解除";
    case tc::kEffect:
      return "エフェクト効果";
    case tc::kInsertFrames:
      return "フレーム挿入";
    case tc::kDeleteFrames:
      return "フレーム削除";
    case tc::kInsertTrack:
      return "トラック挿入";
    case tc::kDeleteTrack:
      return "トラック削除";
    case tc::kWizard:
      return "自動作成";
  }
  return "";
}

}  // namespace

void runTimelineCommand(CTavrinexDoc& doc, TimelineHost& host, int id) {
  // Without an engine or settings nothing runs, not even the forwarded clipboard and undo
  // commands.
  if (!doc.engine() || !doc.settings()) return;
  // Runs before any case, so every branch, including the forwarded ones, sees the tightened
  // selection.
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
    case command::kEditRedo:
      host.forwardToMainWindow(id);
      return;
    case tc::kFrameFunction:
      host.editFrameFunction(doc.CurrentFrame);
      doc.UpdateAllViews(kHintTimelineAndPicture);
      return;
  }
  // Opened before the second switch, so every branch below, including those that return early,
  // runs inside this Edit's scope.
  Edit edit(doc, stepName(id), kHintScoreChanged);
  switch (id) {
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
      // Cancel in the effect dialog (-1) leaves before any cell changes and skips the final
      // update.
      if (entry < 0) return;
      applyEffect(doc, entry);
      break;
    }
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
      // Returns directly, so the shared update at the end does not run a second time.
      fitSelectionToStage(doc);  // marks and updates by itself when it changed anything
      return;
    case tc::kWizard:
      // The views get kHintScoreChanged on both paths. A false result only skips the break.
      if (!host.runWizard()) {
        doc.UpdateAllViews(kHintScoreChanged);
        return;
      }
      break;
    default:
      // kOk, kCancel and the forwarded ids cannot reach here because the first switch already
      // returned for them.
      return;
  }
  // Reached by every editing case except kFitToStage and a cancelled effect dialog.
  doc.UpdateAllViews(kHintScoreChanged);
}

}  // namespace studio
