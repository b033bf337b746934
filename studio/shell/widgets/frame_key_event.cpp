/*
 * Maps a key press to a playback key. Ctrl or Alt make any key Other, but Shift does not, so
 * Shift+Left still gives Left.
 */
#include "studio/shell/widgets/frame_key_event.h"

#include <QKeyEvent>

studio::FrameKey frameKeyOf(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return studio::FrameKey::Other;
  switch (event.key()) {
    case Qt::Key_Space:
      return studio::FrameKey::Space;
    case Qt::Key_Left:
      return studio::FrameKey::Left;
    case Qt::Key_Right:
      return studio::FrameKey::Right;
    case Qt::Key_Home:
      return studio::FrameKey::Home;
  }
  return studio::FrameKey::Other;
}
