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
  static constexpr int kFullscreen = 1001;
  static constexpr int kMouse = 1004;
  static constexpr int kPicture = 1003;

  static constexpr int kWidth = 346;
  static constexpr int kHeight = 173;

  explicit ConfigDialogModel(const RuntimeSettings& settings);

  static CRect controlRect(int id);
  // The control at a point (its box or its text), or 0.
  static int controlAt(CPoint point);

  bool checked(int id) const { return id == kFullscreen ? m_fullscreen : m_mouse; }
  // A click on a check box toggles it; true when the click was on OK.
  bool click(CPoint point);
  // What OK writes: 1 for a ticked box, 0 otherwise.
  RuntimeSettings result() const;

private:
  bool m_fullscreen;
  bool m_mouse;
};

}  // namespace saver
