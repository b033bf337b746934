#pragma once
// The configuration dialog "設定ダイアログ" without a window: its layout in
// pixels, which control a point hits, and what OK stores.

#include "platform/wintypes.h"
#include "saver/runtime_settings.h"

namespace saver {

class ConfigDialogModel {
public:
  // Control ids of the dialog.
  static constexpr int kOk = 1;
  static constexpr int kFullscreen = 1001;  // the stretching choice
  static constexpr int kMouse = 1004;
  static constexpr int kPicture = 1003;
  static constexpr int kCentred = 1005;
  static constexpr int kFitted = 1006;
  static constexpr int kPrimaryOnly = 1007;

  static constexpr int kWidth = 346;
  static constexpr int kHeight = 209;

  explicit ConfigDialogModel(const RuntimeSettings& settings);

  static CRect controlRect(int id);
  // The control at a point (its box or its text), or 0.
  static int controlAt(CPoint point);

  // The three ways to show the stage are one choice; the mouse box stands alone.
  bool checked(int id) const;
  // A click on a choice selects it, on the check box toggles it; true when
  // the click was on OK.
  bool click(CPoint point);
  // What OK writes: the choice's "fullscreen" value, 1 for a ticked box.
  RuntimeSettings result() const;

private:
  int m_show;  // kShowCentred, kShowStretched or kShowFitted
  bool m_mouse;
};

}  // namespace saver
