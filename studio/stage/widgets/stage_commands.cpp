/*
 * Binds the main frame's flip and edit commands to the stage editing functions for one document.
 */
#include "studio/stage/widgets/stage_commands.h"

#include "studio/shell/command_ids.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/widgets/mainframe.h"
#include "studio/stage/stage_editing.h"

void registerStageCommands(CMainFrame& frame, CTavrinexDoc& doc) {
  // The handlers keep a raw pointer, so the document must outlive the frame's command handlers.
  CTavrinexDoc* d = &doc;
  // Vertical flip passes topToBottom true, horizontal passes false.
  frame.onCommand(command::kFlipVertical, [d] { studio::flipCurrentCell(*d, true); });
  frame.onCommand(command::kFlipHorizontal, [d] { studio::flipCurrentCell(*d, false); });
  frame.onCommand(command::kEditDelete, [d] { studio::stageDelete(*d); });
  frame.onCommand(command::kEditCopy, [d] { studio::stageCopy(*d); });
  frame.onCommand(command::kEditCut, [d] { studio::stageCut(*d); });
  frame.onCommand(command::kEditPaste, [d] { studio::stagePaste(*d); });
  frame.onCommand(command::kEditUndo, [d] { studio::stageUndo(*d); });
  frame.onCommand(command::kEditRedo, [d] { studio::stageRedo(*d); });
}
