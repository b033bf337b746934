#pragma once
// The single project document: owns the engine object (score, cast and the
// project settings) and the undo history, holds the editing state every
// window shares, and does the edits more than one window uses (cell and
// member clipboard, image import, placing members).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/codec/container.h"
#include "engine/codec/picture_failure.h"
#include "engine/codec/project_settings.h"
#include "engine/render/tavengine.h"
#include "platform/wintypes.h"
#include "studio/shell/clipboard.h"
#include "studio/shell/document_view.h"
#include "studio/shell/edit_history.h"
#include "studio/shell/user_prompts.h"

namespace studio {
class Edit;
class ScoreStep;
}  // namespace studio
// Declared only: the widgets include this header after Qt, whose "slots"
// keyword would clash with the import's own names.
namespace picture_import {
struct ImportOptions;
struct ImportedPicture;
struct StoredPicture;
}  // namespace picture_import

class CTavrinexDoc {
public:
  CTavrinexDoc(studio::Clipboard& clipboard, studio::UserPrompts& prompts);
  ~CTavrinexDoc();
  CTavrinexDoc(const CTavrinexDoc&) = delete;
  CTavrinexDoc& operator=(const CTavrinexDoc&) = delete;

  // Life cycle. DeleteContents makes a fresh engine; the editing state keeps
  // its values.
  void DeleteContents();
  bool OnNewDocument();
  // Modified while the history stands away from the saved point, or after a
  // change the history could not keep. False marks the present state saved.
  bool IsModified() const { return m_unrecorded || !m_history.atSavedPoint(); }
  void SetModifiedFlag(bool modified = true);
  // Grows with every change, undo, redo and save, so a copy of the project
  // can tell whether it still holds what the document holds.
  std::uint64_t changeCount() const { return m_changeCount; }
  // Told whenever the modified flag may have changed (the title bar shows it).
  void setModifiedChanged(std::function<void()> callback) {
    m_modifiedChanged = std::move(callback);
  }
  // A new project starts at the first frame, with nothing selected, at 100 %.
  void resetEditingState();
  // Copies the project's stage size into StageSize (after open and the settings dialog).
  void refreshStageSize();

  CTavEngine* engine() { return m_engine.get(); }
  const CTavEngine* engine() const { return m_engine.get(); }
  // The engine's own record, the one files, playback and export read.
  ProjectSettings* settings() { return m_engine->settings.get(); }
  const ProjectSettings* settings() const { return m_engine->settings.get(); }
  // Where the document's messages and questions go.
  studio::UserPrompts& prompts() { return m_prompts; }

  // Path of the project file; empty while untitled.
  const std::string& pathName() const { return m_pathName; }
  void setPathName(std::string path) { m_pathName = std::move(path); }
  // The file name shown in the title bar, "無題" while untitled.
  std::string title() const;

  // What the file last opened could not give (whole for a new project).
  codec::ReadStatus& loadStatus() { return m_loadStatus; }
  // The damaged file the project came from, until a save wrote over it.
  const std::string& damagedPath() const { return m_damagedPath; }
  void setDamagedPath(std::string path) { m_damagedPath = std::move(path); }

  // Views.
  void addView(studio::DocumentView* view);
  void removeView(studio::DocumentView* view);
  void UpdateAllViews(int hint);
  int HitTestWindow(const void* window) const;

  // Undo and redo of whole steps (recorded through studio::Edit, edit.h);
  // each puts back the selection of its time and updates the views as the
  // edit did. False when there is nothing to do or an edit is open.
  bool CanUndo() const { return !m_edit && m_history.canUndo(); }
  bool CanRedo() const { return !m_edit && m_history.canRedo(); }
  // What the next undo or redo changes, as the edit menu names it; empty when none.
  std::string UndoName();
  std::string RedoName();
  bool Undo();
  bool Redo();
  // A number that ties the steps of one drag or held key into one step.
  std::uint64_t newGesture() { return ++m_lastGesture; }
  const studio::EditHistory& history() const { return m_history; }
  void setHistoryLimits(studio::EditHistory::Limits limits);
  // Called whenever the undo state or the modified flag may have changed.
  void setHistoryChanged(std::function<void()> callback) { m_historyChanged = std::move(callback); }

  int CopyCells();
  int PasteCells();
  int CopyMember();
  int PasteMember();
  // Asks for a picture and imports it; a picture that does not decode is named
  // in a message.
  int ImportImage();
  // The picture import dialog, several files at once; empty when cancelled.
  std::vector<std::string> ChooseImageFiles(bool* keepSize);
  // The picture file at path into SelectedMember (an animation's further frames
  // into the empty slots after it, with a group), fitted to the stage unless
  // keepSize; 0 when it cannot be read, decoded or stored, and the slot keeps
  // what it had. *failure says why a picture could not be read.
  int ImportImageFile(const std::string& path, bool keepSize = false,
                      codec::PictureFailure* failure = nullptr);
  // A picture already read into SelectedMember and the empty slots after it.
  picture_import::StoredPicture StoreImportedPicture(
      const picture_import::ImportedPicture& picture);
  // How pictures are prepared for this project: its stage and background.
  picture_import::ImportOptions pictureImportOptions(bool keepSize) const;
  int PlaceMember(int row, int frame, int slot, int x, int y);

  // Editing state.
  int CurrentFrame = 0;
  int SelectedTrack = 0;  // timeline row; engine track = row + 1; -1 the background row
  int SelectionStart = 0;
  int SelectionEnd = 0;
  int SelectedMember = 0;
  int ZoomPercent = 100;
  const CSize StageMargin{400, 400};
  CSize StageSize{640, 480};
  const CSize CastCellSize{120, 125};
  int IsPlaying = 0;
  int IsFullScreen = 0;
  studio::FullScreenSurface* FullScreenWindow = nullptr;

private:
  friend class studio::Edit;
  struct OpenEdit;
  void beginEdit(std::string name, int hint, std::uint64_t gesture);
  void endEdit();
  void keepPart(std::unique_ptr<studio::EditStep> part);
  void cancelEdit();
  void watchScore(OpenEdit& edit);
  studio::EditingState editingState() const;
  void setEditingState(const studio::EditingState& state);
  void historyChanged();

  studio::Clipboard& m_clipboard;
  studio::UserPrompts& m_prompts;
  std::unique_ptr<CTavEngine> m_engine;
  std::vector<studio::DocumentView*> m_views;
  std::string m_pathName;
  codec::ReadStatus m_loadStatus;
  std::string m_damagedPath;
  studio::EditHistory m_history;
  std::unique_ptr<OpenEdit> m_edit;
  std::uint64_t m_lastGesture = 0;
  bool m_unrecorded = false;  // a change no step holds
  std::function<void()> m_historyChanged;
  std::function<void()> m_modifiedChanged;
  bool m_toldModified = false;
  std::uint64_t m_changeCount = 0;
};
