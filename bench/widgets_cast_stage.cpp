// Painting the cast grid with 100 thumbnails, and one mouse move of a tracker
// drag on a 1600 by 1200 stage with 50 cells: recompose and present.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "bench/bench_pictures.h"
#include "engine/cast/memberdata.h"
#include "engine/score/framedata.h"
#include "studio/castedit/cast_grid.h"
#include "studio/castedit/cast_thumbnails.h"
#include "studio/castedit/widgets/cast_grid_painter.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/stream_prompts.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/user_prompts.h"
#include "studio/shell/widgets/stage_image.h"
#include "studio/stage/cell_tracker.h"
#include "studio/stage/stage_editing.h"
#include "studio/stage/stage_renderer.h"

namespace {

using bench::patterned;
using bench::putMember;

// argc, argv and the name are static because QApplication keeps referring to them for its whole
// lifetime.
void ensureApplication() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  if (!qApp) {
    // The offscreen platform has to be chosen before the application exists, so the benchmarks run
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application is created once and never deleted, so every later benchmark in the process
    // reuses it.
    new QApplication(argc, argv);
  }
}

// The grid of a 1220 by 1000 client (10 columns, 8 rows and a partial one).
void BM_PaintCastGrid(benchmark::State& state) {
  ensureApplication();
  memberdata cast;
  // A hundred 24-bit members of 1600 × 1200, each with its own pattern (seeds 1 to 100), give the
  // thumbnails distinct pictures to shrink.
  for (int slot = 0; slot < 100; ++slot) putMember(cast, slot, patterned(1600, 1200, 24, slot + 1));
  studio::CastThumbnails thumbnails;
  // The thumbnails are built before the loop, so each iteration measures painting alone.
  thumbnails.refresh(cast);
  studio::CastGrid grid;
  grid.layout(1220, 1000, 0);
  QImage client(1220, 1000, QImage::Format_RGB32);
  for (auto _ : state) {
    // The painter is created per iteration and ends at the close of the loop body, so each pass
    // begins and finishes a whole paint.
    QPainter painter(&client);
    paintCastGrid(painter, client.rect(), grid, thumbnails, 3);
  }
}
BENCHMARK(BM_PaintCastGrid)->Unit(benchmark::kMillisecond);

// One mouse move of a tracker drag: the tracker follows, the stage is
// recomposed and the visible part presented with the rubber band.
void BM_TrackerDragMove(benchmark::State& state) {
  ensureApplication();
  studio::MemoryClipboard clipboard;
  studio::StreamPrompts prompts;
  CTavrinexDoc doc(clipboard, prompts);
  doc.settings()->width = 1600;
  doc.settings()->height = 1200;
  // The stage size is refreshed after width and height change so the document works with the 1600
  // × 1200 stage.
  doc.refreshStageSize();
  memberdata& cast = *doc.engine()->cast;
  putMember(cast, 0, patterned(1600, 1200, 24, 1));
  putMember(cast, 1, patterned(200, 150, 24, 2));
  itemdata background;
  background.member = 1;
  doc.engine()->score->BGSet(&background);
  for (int track = 1; track <= 50; ++track) {
    itemdata cell;
    cell.member = 2;
    // Positions spread over the stage: track 1 sits at (247, 165), and x stays between 150 and
    // 1449, y between 112 and 1086.
    cell.x = 150 + (track * 97) % 1300;
    cell.y = 112 + (track * 53) % 975;
    cell.width = 300;
    cell.height = 225;
    // Every fourth track is drawn flipped.
    cell.flip = track % 4 == 0 ? 1 : 0;
    doc.engine()->score->Set(track, &cell);
  }
  studio::StageBuffer buffer;
  buffer.recreate(CSize(1600 + 800, 1200 + 800));
  const CPoint scroll(350, 350);
  CRect start;
  doc.SelectedTrack = 24;
  // The drag starts from track 24's rectangle in client coordinates, taken with the 350, 350
  // scroll offset.
  studio::selectedCellClientRect(doc, scroll, &start);
  studio::CellTracker tracker(start);
  // The grab point is 5 pixels inside the top-left corner, in the middle part of the tracker.
  tracker.beginDrag(studio::kHitMiddle, CPoint(start.left + 5, start.top + 5), false);
  QImage viewport(1600, 1000, QImage::Format_RGB32);
  int step = 0;
  for (auto _ : state) {
    // step cycles 0 to 63, so the pointer moves diagonally up to 63 right and 31 down, then jumps
    // back to the start.
    step = (step + 1) % 64;
    tracker.dragTo(CPoint(start.left + 5 + step, start.top + 5 + step / 2), false);
    studio::renderStageBuffer(doc, buffer.picture(), 100);
    QPainter painter(&viewport);
    const QImage stage = stageImage(buffer.picture());
    // Only the viewport-sized window of the stage at the scroll offset is copied.
    painter.drawImage(QPoint(0, 0), stage, QRect(QPoint(scroll.x, scroll.y), viewport.size()));
    // XOR drawing keeps the dotted band visible over any colour, and drawing it again erases it.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    const CRect& r = tracker.rect();
    // One is taken off width and height because a rectangle outlined with a 1-pixel pen covers one
    // pixel more than its size in each direction.
    painter.drawRect(r.left, r.top, r.Width() - 1, r.Height() - 1);
  }
}
BENCHMARK(BM_TrackerDragMove)->Unit(benchmark::kMillisecond);

}  // namespace
