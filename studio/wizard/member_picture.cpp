/*
 * Scales a cast member into a new 32-bit bitmap sized by fitMemberPicture, drawing through a
 * memory context with the member's palette. Null comes back for an empty slot, an empty fitted
 * rectangle or a failed bitmap creation.
 */
#include "studio/wizard/member_picture.h"

#include "engine/cast/memberdata.h"
#include "engine/render/draw_scopes.h"
#include "platform/dc.h"
#include "studio/wizard/step_model.h"

namespace wizard {

HBITMAP drawFittedMember(const memberdata& cast, int slot) {
  const HBITMAP member = cast.GetMember(slot);
  if (!member) return nullptr;
  const CRect fitted = fitMemberPicture(CSize(member->width(), member->height()));
  if (fitted.IsRectEmpty()) return nullptr;
  HBITMAP picture = Bitmap::create(fitted.Width(), fitted.Height(), 32);
  if (!picture) return nullptr;
  CDC target;
  target.CreateCompatibleDC(nullptr);
  const HBITMAP previous = target.SelectObject(picture);
  {
    MemoryContext source(&target, member);
    PaletteScope palette(source.dc(), cast.GetMempal(slot));
    target.SetStretchBltMode(COLORONCOLOR);
    target.StretchBlt(0, 0, fitted.Width(), fitted.Height(), source.dc(), 0, 0, member->width(),
                      member->height(), SRCCOPY);
  }
  target.SelectObject(previous);
  target.DeleteDC();
  return picture;
}

}  // namespace wizard
