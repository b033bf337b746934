#pragma once
// The commands of the timeline window (context menu, keys, "編集" button):
// each tightens the selection, edits the score, and updates the views.

class CTavrinexDoc;

namespace studio {

namespace timeline_command {
inline constexpr int kOk = 1;      // Enter
inline constexpr int kCancel = 2;  // Escape
inline constexpr int kLinkStraight = 32793;
inline constexpr int kLinkCurve = 32794;
inline constexpr int kDelete = 32796;
inline constexpr int kEffect = 32797;
inline constexpr int kUnlink = 32798;
inline constexpr int kUngroup = 32799;
inline constexpr int kGroupStraight = 32804;
inline constexpr int kGroupCurve = 32805;
inline constexpr int kFrameFunction = 32810;
inline constexpr int kDeleteFrames = 32823;
inline constexpr int kInsertFrames = 32824;
inline constexpr int kDeleteTrack = 32825;
inline constexpr int kInsertTrack = 32826;
inline constexpr int kWizard = 32827;
inline constexpr int kFitToStage = 32901;
}  // namespace timeline_command

// What the commands need from the window: its dialogs and the main window.
class TimelineHost {
public:
  virtual ~TimelineHost() = default;
  // The effect list entry chosen, or -1 on Cancel.
  virtual int chooseEffect(int preselected) = 0;
  virtual void editFrameFunction(int frame) = 0;
  // True when the wizard changed the score.
  virtual bool runWizard() = 0;
  // Cut, copy, paste and undo go to the main window's handlers.
  virtual void forwardToMainWindow(int id) = 0;
};

// Runs a command that reached the timeline window.
void runTimelineCommand(CTavrinexDoc& doc, TimelineHost& host, int id);

}  // namespace studio
