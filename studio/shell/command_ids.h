#pragma once
// Command ids of menus, toolbar buttons and accelerators. The numbers are the
// ones the program has always used, so recorded layouts and scripts agree.

namespace command {

inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kFileMruFirst = 57616;  // to 57619
inline constexpr int kFileMruLast = 57619;
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditCut = 57635;
inline constexpr int kEditPaste = 57637;
inline constexpr int kEditUndo = 57643;
inline constexpr int kEditRedo = 57644;
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;
inline constexpr int kHelpContents = 57670;
inline constexpr int kNextPane = 57680;
inline constexpr int kPrevPane = 57681;
inline constexpr int kViewToolbar = 59392;
inline constexpr int kViewStatusBar = 59393;

inline constexpr int kCastWindow = 32772;
inline constexpr int kZoomIn = 32773;
inline constexpr int kZoomOut = 32774;
inline constexpr int kFlipVertical = 32775;
inline constexpr int kFlipHorizontal = 32776;
inline constexpr int kFirstFrame = 32777;
inline constexpr int kFrameBack = 32778;
inline constexpr int kPlay = 32779;
inline constexpr int kStop = 32780;
inline constexpr int kFrameForward = 32781;
inline constexpr int kFullScreen = 32783;
inline constexpr int kImportImage = 32787;
inline constexpr int kTimelineWindow = 32789;
inline constexpr int kProjectSettings = 32790;
inline constexpr int kEditDelete = 32796;
inline constexpr int kSoundRegistration = 32811;
inline constexpr int kExportScreenSaver = 32816;
inline constexpr int kInformationWindow = 32817;
// Commands added since: numbers above the ones the program has always had.
inline constexpr int kExportVideo = 32840;
inline constexpr int kResetWindowLayout = 32900;
inline constexpr int kZoomFit = 32901;

}  // namespace command
