#pragma once
// A member drawn plainly: its picture, through its mask when it has one, with
// its palette selected. ItemDraw draws a cast slot so; the stage composition
// also draws 32-bit copies of 24-bit members so.

#include "platform/dc.h"

struct MemberLook {
  HBITMAP picture = nullptr;
  HBITMAP mask = nullptr;
  HPALETTE palette = nullptr;
};

// Draws the member into rect, mirrored where its edges are swapped; nothing
// without a picture.
void drawMemberPlainly(CDC* dc, const MemberLook& member, CRect rect);
