#pragma once
// The single project document: owns the engine object and the project
// settings, holds the editing state every window shares, and does the edits
// more than one window uses (undo, cell and member clipboard, image import,
// placing members).

#include <memory>
#include <string>
#include <vector>

#include "engine/codec/container.h"
#include "engine/codec/project_settings.h"
#include "engine/render/tavengine.h"
#include "platform/wintypes.h"
#include "studio/shell/byte_blocks.h"
#include "studio/shell/clipboard.h"
#include "studio/shell/document_view.h"
#include "studio/shell/user_prompts.h"

// Declared only: Qt's keyword macros must not meet the import headers in
// widget files that include this one.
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

  // Life cycle. DeleteContents makes a fresh engine and settings record; the
  // editing state keeps its values.
  void DeleteContents();
  bool OnNewDocument();
  bool IsModified() const { return m_modified; }
  void SetModifiedFlag(bool modified = true) { m_modified = modified; }
  // Copies the project's stage size into StageSize (after open and the settings dialog).
  void refreshStageSize();

  CTavEngine* engine() { return m_engine.get(); }
  const CTavEngine* engine() const { return m_engine.get(); }
  ProjectSettings* settings() { return m_settings.get(); }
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

  // Score undo: one snapshot on the clipboard; undo again to redo.
  void SaveUndoSnapshot();
  void RestoreUndoSnapshot();
  int CopyCells();
  int PasteCells();
  int CopyMember();
  int PasteMember();
  // Asks for a picture and imports it; a picture that does not decode is named
  // in a message.
  int ImportImage();
  // The picture file at path into SelectedMember (an animation's further frames
  // into the empty slots after it, with a group), fitted to the stage unless
  // keepSize; 0 when it cannot be read, decoded or stored, and the slot keeps
  // what it had.
  // 0 when it cannot be read or decoded, and the slot keeps what it had.
  int ImportImageFile(const std::string& path, bool keepSize = false);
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
  // The score and groups as an undo snapshot: u32 A, A bytes, u32 B, B bytes.
  std::vector<BYTE> scoreSnapshot();
  bool putSnapshot();  // on the clipboard, which is open
  void applySnapshot(const std::vector<BYTE>& snapshot, const studio::SnapshotParts& parts);

  studio::Clipboard& m_clipboard;
  studio::UserPrompts& m_prompts;
  std::unique_ptr<CTavEngine> m_engine;
  std::unique_ptr<ProjectSettings> m_settings;
  std::vector<studio::DocumentView*> m_views;
  std::string m_pathName;
  codec::ReadStatus m_loadStatus;
  std::string m_damagedPath;
  bool m_modified = false;
};
