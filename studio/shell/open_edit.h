#pragma once
// The edit the document has open: the step it builds and the score's watcher.

#include <memory>

#include "studio/shell/edit_history.h"
#include "studio/shell/score_step.h"
#include "studio/shell/tavrinex_doc.h"

struct CTavrinexDoc::OpenEdit {
  studio::HistoryStep step;
  std::unique_ptr<studio::ScoreStep> score;
  int depth = 1;
};
