// The document's side of the undo history: open edits, undo and redo.

#include "studio/shell/open_edit.h"

// False marks the history's present position as the saved point. True sets m_unrecorded, the flag
// for changes the history does not hold, which endEdit also sets when a step could not be kept.
void CTavrinexDoc::SetModifiedFlag(bool modified) {
  m_unrecorded = modified;
  if (!modified) m_history.markSaved();
  historyChanged();
}

// A fresh history has its saved point at position 0, so the present state counts as saved and
// every earlier step is forgotten.
void CTavrinexDoc::setHistoryLimits(studio::EditHistory::Limits limits) {
  m_history = studio::EditHistory(limits);
  historyChanged();
}

// Runs after every change of the history or the flag: the counter and the history callback fire
// each time.
void CTavrinexDoc::historyChanged() {
  ++m_changeCount;
  if (m_historyChanged) m_historyChanged();
  // The title's mark needs telling only when the flag really turns.
  const bool modified = IsModified();
  if (modified == m_toldModified) return;
  m_toldModified = modified;
  if (m_modifiedChanged) m_modifiedChanged();
}

studio::EditingState CTavrinexDoc::editingState() const {
  return {CurrentFrame, SelectedTrack, SelectionStart, SelectionEnd, SelectedMember};
}

void CTavrinexDoc::setEditingState(const studio::EditingState& state) {
  CurrentFrame = state.currentFrame;
  SelectedTrack = state.selectedTrack;
  SelectionStart = state.selectionStart;
  SelectionEnd = state.selectionEnd;
  SelectedMember = state.selectedMember;
}

void CTavrinexDoc::watchScore(OpenEdit& edit) {
  edit.score.reset();
  if (m_engine && m_engine->score) {
    edit.score = std::make_unique<studio::ScoreStep>(*m_engine->score);
  }
}

void CTavrinexDoc::beginEdit(std::string name, int hint, std::uint64_t gesture) {
  if (m_edit) {
    // Part of the open edit; the views get both updates.
    ++m_edit->depth;
    int& open = m_edit->step.hint;
    // A zero hint on either side stays zero, otherwise the bits join: 2 then 4 gives 6, 2 then 0
    // gives 0.
    open = (open == 0 || hint == 0) ? 0 : (open | hint);
    return;
  }
  // Only the outermost edit takes the selection before and a snapshot of the score.
  m_edit = std::make_unique<OpenEdit>();
  m_edit->step.name = std::move(name);
  m_edit->step.hint = hint;
  m_edit->step.gesture = gesture;
  m_edit->step.before = editingState();
  watchScore(*m_edit);
}

void CTavrinexDoc::keepPart(std::unique_ptr<studio::EditStep> part) {
  // Parts kept while no edit is open are dropped; one the kept parts absorb is not added a second
  // time.
  if (!m_edit || !part) return;
  for (auto& kept : m_edit->step.parts) {
    if (kept->absorb(*part)) return;
  }
  m_edit->step.parts.push_back(std::move(part));
}

void CTavrinexDoc::endEdit() {
  // Only the outermost end records the step; an end with no open edit does nothing.
  if (!m_edit || --m_edit->depth > 0) return;
  std::unique_ptr<OpenEdit> edit = std::move(m_edit);
  studio::HistoryStep& step = edit->step;
  // The score first: it is undone last, after the members its cells show.
  if (edit->score) step.parts.insert(step.parts.begin(), std::move(edit->score));
  std::vector<std::unique_ptr<studio::EditStep>> changed;
  bool complete = true;
  for (auto& part : step.parts) {
    // A part that reports no change stays behind and is dropped when step.parts is replaced.
    if (!part->finish(*this)) continue;
    complete = complete && part->complete();
    changed.push_back(std::move(part));
  }
  step.parts = std::move(changed);
  // An incomplete change empties the history; an edit with no changed parts returns without
  // telling anyone.
  if (!complete) {
    // A change that cannot be undone: nothing before it can be either.
    m_history.clear();
    m_unrecorded = true;
  } else if (!step.parts.empty()) {
    step.after = editingState();
    m_history.push(std::move(step));
  } else {
    return;
  }
  historyChanged();
}

// The edit stays open at its depth: parts are undone in reverse, the selection goes back, and the
// score is watched anew, so whatever changes before the edit ends is measured from the restored
// state.
void CTavrinexDoc::cancelEdit() {
  if (!m_edit) return;
  studio::HistoryStep& step = m_edit->step;
  if (m_edit->score) step.parts.insert(step.parts.begin(), std::move(m_edit->score));
  for (auto& part : step.parts) part->finish(*this);
  for (auto it = step.parts.rbegin(); it != step.parts.rend(); ++it) (*it)->undo(*this);
  step.parts.clear();
  setEditingState(step.before);
  watchScore(*m_edit);
}

std::string CTavrinexDoc::UndoName() {
  // Empty when there is nothing to undo.
  const studio::HistoryStep* step = CanUndo() ? m_history.nextUndo() : nullptr;
  return step ? step->name : std::string();
}

std::string CTavrinexDoc::RedoName() {
  const studio::HistoryStep* step = CanRedo() ? m_history.nextRedo() : nullptr;
  return step ? step->name : std::string();
}

bool CTavrinexDoc::Undo() {
  if (!CanUndo()) return false;
  studio::HistoryStep& step = *m_history.nextUndo();
  // Parts undo in reverse and redo forward, so later changes come off before the ones they built
  // on.
  for (auto it = step.parts.rbegin(); it != step.parts.rend(); ++it) (*it)->undo(*this);
  setEditingState(step.before);
  m_history.undone();
  UpdateAllViews(step.hint);
  historyChanged();
  return true;
}

bool CTavrinexDoc::Redo() {
  if (!CanRedo()) return false;
  studio::HistoryStep& step = *m_history.nextRedo();
  for (auto& part : step.parts) part->redo(*this);
  setEditingState(step.after);
  m_history.redone();
  UpdateAllViews(step.hint);
  historyChanged();
  return true;
}
