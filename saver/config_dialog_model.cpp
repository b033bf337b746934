#include "saver/config_dialog_model.h"

namespace saver {

ConfigDialogModel::ConfigDialogModel(const RuntimeSettings& settings)
    : m_fullscreen(settings.fullscreen == 1), m_mouse(settings.mouse == 1) {}

CRect ConfigDialogModel::controlRect(int id) {
  // 231 x 99 dialog units at 3/2 and 7/4 pixels per unit.
  switch (id) {
    case kPicture:
      return CRect(0, 0, kWidth, 127);
    case kFullscreen:
      return CRect(10, 134, 240, 150);
    case kMouse:
      return CRect(10, 152, 240, 168);
    case kOk:
      return CRect(262, 138, 336, 164);
    default:
      return CRect(0, 0, 0, 0);
  }
}

int ConfigDialogModel::controlAt(CPoint point) {
  for (int id : {kFullscreen, kMouse, kOk}) {
    const CRect r = controlRect(id);
    if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) return id;
  }
  return 0;
}

bool ConfigDialogModel::click(CPoint point) {
  switch (controlAt(point)) {
    case kFullscreen:
      m_fullscreen = !m_fullscreen;
      return false;
    case kMouse:
      m_mouse = !m_mouse;
      return false;
    case kOk:
      return true;
    default:
      return false;
  }
}

RuntimeSettings ConfigDialogModel::result() const {
  return {m_fullscreen ? 1 : 0, m_mouse ? 1 : 0};
}

}  // namespace saver
