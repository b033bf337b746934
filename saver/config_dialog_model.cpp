/*
 * Models the configuration dialog without a window. The constructor loads the current settings,
 * `click` maps a point to a control through the fixed layout and updates the state, `checked`
 * reports it for drawing, and `result` gives the settings that OK stores.
 */
#include "saver/config_dialog_model.h"

namespace saver {

namespace {

// Each choice and the "fullscreen" value it stands for.
constexpr struct {
  int id;
  int show;
} kChoices[] = {{ConfigDialogModel::kCentred, kShowCentred},
                {ConfigDialogModel::kFitted, kShowFitted},
                {ConfigDialogModel::kFullscreen, kShowStretched}};

}  // namespace

// `Stretched` and `Fitted` keep their choices; any other display mode starts on the centred
// choice.
ConfigDialogModel::ConfigDialogModel(const RuntimeSettings& settings)
    : m_show(displayModeOf(settings) == DisplayMode::Stretched ? kShowStretched
             : displayModeOf(settings) == DisplayMode::Fitted  ? kShowFitted
                                                               : kShowCentred),
      m_mouse(settings.mouse == 1),
      m_primaryOnly(settings.primaryOnly) {}

CRect ConfigDialogModel::controlRect(int id) {
  // 231 x 130 dialog units at 3/2 and 7/4 pixels per unit: the picture, the
  // three choices under it, the mouse box and the monitor box last.
  switch (id) {
    // The picture has a box but no entry in `controlAt`'s list, so clicks on it hit nothing.
    case kPicture:
      return CRect(0, 0, kWidth, 127);
    case kCentred:
      return CRect(10, 134, 240, 150);
    case kFitted:
      return CRect(10, 152, 240, 168);
    case kFullscreen:
      return CRect(10, 170, 240, 186);
    case kMouse:
      return CRect(10, 188, 240, 204);
    case kPrimaryOnly:
      return CRect(10, 206, 240, 222);
    case kOk:
      return CRect(262, 174, 336, 200);
    default:
      return CRect(0, 0, 0, 0);
  }
}

int ConfigDialogModel::controlAt(CPoint point) {
  // Boxes are half-open and are tested in this order; a point in no box gives 0.
  for (int id : {kCentred, kFitted, kFullscreen, kMouse, kPrimaryOnly, kOk}) {
    const CRect r = controlRect(id);
    if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) return id;
  }
  return 0;
}

bool ConfigDialogModel::checked(int id) const {
  if (id == kMouse) return m_mouse;
  if (id == kPrimaryOnly) return m_primaryOnly;
  // The three stage choices share `m_show`, so exactly one of them reads as checked.
  for (const auto& choice : kChoices) {
    if (choice.id == id) return choice.show == m_show;
  }
  return false;
}

// A click outside every control, or on the picture, changes nothing and returns false.
bool ConfigDialogModel::click(CPoint point) {
  const int id = controlAt(point);
  if (id == kOk) return true;
  if (id == kMouse) m_mouse = !m_mouse;
  if (id == kPrimaryOnly) m_primaryOnly = !m_primaryOnly;
  for (const auto& choice : kChoices) {
    if (choice.id == id) m_show = choice.show;
  }
  return false;
}

RuntimeSettings ConfigDialogModel::result() const {
  // The ticked mouse box becomes 1; an unticked one becomes 0.
  return {m_show, m_mouse ? 1 : 0, m_primaryOnly};
}

}  // namespace saver
