#include "studio/shell/widgets/command_icons.h"

#include "studio/shell/command_ids.h"

QIcon commandIcon(int id) {
  static const struct {
    int id;
    const char* file;
  } kIcons[] = {
      {command::kFileNew, "file_new"},
      {command::kFileOpen, "file_open"},
      {command::kFileSave, "file_save"},
      {command::kEditCut, "edit_cut"},
      {command::kEditCopy, "edit_copy"},
      {command::kEditPaste, "edit_paste"},
      {command::kSoundRegistration, "sound"},
      {command::kCastWindow, "cast_window"},
      {command::kTimelineWindow, "timeline_window"},
      {command::kInformationWindow, "information_window"},
      {command::kProjectSettings, "project_settings"},
      {command::kZoomIn, "zoom_in"},
      {command::kZoomOut, "zoom_out"},
      {command::kFlipVertical, "flip_vertical"},
      {command::kFlipHorizontal, "flip_horizontal"},
      {command::kFirstFrame, "first_frame"},
      {command::kFrameBack, "frame_back"},
      {command::kPlay, "play"},
      {command::kStop, "stop"},
      {command::kFrameForward, "frame_forward"},
      {command::kFullScreen, "full_screen"},
  };
  for (const auto& icon : kIcons) {
    if (icon.id == id) {
      return QIcon(QStringLiteral(":/icons/") + QLatin1String(icon.file) + QStringLiteral(".xpm"));
    }
  }
  return QIcon();
}
