#pragma once
// Where things lie in the stage view's picture: the stage plus a margin on
// every side, zoomed in steps of 25 between 50 and 200 per cent, or to
// whatever zoom fits the whole stage in the view.

#include "engine/score/itemdata.h"
#include "platform/wintypes.h"

class framedata;

namespace studio {

inline constexpr int kMinZoom = 50;
inline constexpr int kMaxZoom = 200;
inline constexpr int kZoomStep = 25;
// Both scroll positions start here: 50 pixels of margin show above and left of the stage.
inline constexpr int kInitialScroll = 350;

inline constexpr int kMinFitZoom = 10;

// The next step up or down; a zoom between steps goes to the neighbouring step.
int zoomedIn(int zoom);
int zoomedOut(int zoom);
// The largest zoom (kMinFitZoom to kMaxZoom) that shows the whole stage in the
// view with a little room around it.
int fitZoom(CSize stage, CSize view);
// A project opens at 100 % when its stage fits in the view, else fitted.
int openingZoom(CSize stage, CSize view);

// Stage size times zoom plus a margin on both sides.
CSize stageBufferSize(CSize stage, int zoom, CSize margin);
// A length of the view in the screen's device pixels (ratio 2 on a doubled
// screen), so the stage is composed sharp rather than enlarged afterwards.
int deviceLength(int length, double ratio);
// The picture of stageBufferSize composed at device pixels.
CSize deviceBufferSize(CSize stage, int zoom, CSize margin, double ratio);

// The cell's drawn rectangle in the picture: centred on its zoomed position,
// shifted by the margin, edges swapped for its flips.
CRect stageCellRect(const itemdata& cell, int zoom, CSize margin);

// The cell seen at (track, frame) with a group cell's member and its size in
// pixels (per mille of the group entry).
itemdata shownCell(const framedata& score, int track, int frame);

// A scroll position held inside 0 .. zoomed stage extent + 800.
int clampScroll(int position, int zoomedStageExtent);

// One axis of the view over the picture (stage plus margins). The picture's
// point shown at the view's left or top edge: the scroll position, or a
// negative offset that centres a picture narrower than the view.
int viewOrigin(int scroll, int pictureExtent, int viewExtent);
// Where a new or opened project starts: the stage centred when it fits in
// the view, else its corner kInitialScroll into the picture.
int initialScroll(int zoomedStageExtent, int margin, int viewExtent);
// The scroll position after a zoom that keeps the picture's point at anchor
// (in view pixels) where it was: the point under the mouse, or the view's
// centre (origin: the view origin before the zoom).
int scrollKeepingPoint(int origin, int anchor, int margin, int stage, int zoomBefore,
                       int zoomAfter);

}  // namespace studio
