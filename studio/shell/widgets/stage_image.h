#pragma once
// The stage picture seen by Qt: the same pixel memory, no copy.

#include <QImage>
#include <QRect>

#include "platform/bitmap.h"
#include "platform/wintypes.h"

// Null for a missing or non-32-bit picture. Valid while the picture lives;
// read-only, so painting into it would detach a copy.
inline QImage stageImage(const Bitmap* picture) {
  if (!picture || picture->bitsPerPixel() != 32) return QImage();
  return QImage(static_cast<const uchar*>(picture->bits()), picture->width(), picture->height(),
                picture->stride(), QImage::Format_RGB32);
}

inline QRect qtRect(const CRect& rect) {
  return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}
