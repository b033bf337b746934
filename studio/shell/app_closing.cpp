#include "studio/shell/app_closing.h"

#include "studio/shell/document_files.h"

namespace studio {

bool closeApplication(DocumentFiles& files, ClosingWindows& windows) {
  if (!files.saveModified()) return false;
  // Stored while the tool windows still show, so their places are the ones seen.
  windows.storePlacement();
  windows.closeToolWindows();
  windows.endProgram();
  return true;
}

}  // namespace studio
