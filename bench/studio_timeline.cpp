// The timeline window's picture on a full project: 50 tracks of 10000 frames
// with a cell every three frames in runs of straight and curve links and
// effects, a background change every 500 frames and a label every 50, shown
// in a 1920 × 1080 window at the narrowest columns.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/score/framedata.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/timeline/timeline_picture.h"

namespace {

constexpr int kTracks = 50;
constexpr int kFrames = 10000;
// One cell every three frames gives 3334 cells per track (frames 0 to 9999), so 166700 cells over
// the 50 tracks.
constexpr int kSpacing = 3;

class SilentPrompts : public studio::UserPrompts {
public:
  void message(const std::string&, studio::MessageIcon) override {}
  std::string chooseFileToOpen(const std::string&) override { return {}; }
  std::string chooseFileToSave(const std::string&, const std::string&,
                               const std::string&) override {
    return {};
  }
  studio::SaveAnswer askToSave(const std::string&) override { return studio::SaveAnswer::Discard; }
};

struct FullProject {
  FullProject() {
    doc.settings()->length = kFrames;
    framedata& score = *doc.engine()->score;
    for (int track = 1; track <= kTracks; ++track) {
      for (int i = 0; i * kSpacing < kFrames; ++i) {
        itemdata cell;
        cell.frame = i * kSpacing;
        // Members cycle through 1 to 100, and the track number shifts the cycle so neighbouring
        // tracks differ in the same frame.
        cell.member = 1 + (i + track) % 100;
        cell.width = cell.height = 32;
        // kind 0 and 1 give flags 1, kind 2 and 3 give 2, kind 4 gives 1 with 12 in the second
        // byte (3073), and kind 5 gives 0; since i advances by one per cell, each track's cells
        // step through all six kinds in turn.
        const int kind = (i + track) % 6;
        cell.flags = kind < 2 ? 1 : kind < 4 ? 2 : kind == 4 ? (12 << 8) | 1 : 0;
        score.Set(track, &cell);
      }
    }
    // Twenty background changes (frames 0, 500, … 9500) using members 1 to 20.
    for (int frame = 0; frame < kFrames; frame += 500) {
      itemdata cell;
      cell.frame = frame;
      cell.member = 1 + frame / 500;
      cell.flags = 1;
      score.BGSet(&cell);
    }
    // Two hundred labels named after their frame, from "L0" to "L9950".
    for (int frame = 0; frame < kFrames; frame += 50) {
      labeldata record;
      std::snprintf(record.name, sizeof record.name, "L%d", frame);
      record.frame = frame;
      score.LabelSet(&record);
    }
    layout.client = CSize(1920, 1080);
    layout.columnWidth = 6;
    // With 6-pixel columns the view starts at frame 4000, so the current frame and the selection
    // from 4010 to 4100 fall inside the visible columns.
    layout.firstFrame = 4000;
    doc.CurrentFrame = 4000;
    doc.SelectedTrack = 3;
    doc.SelectionStart = 4010;
    doc.SelectionEnd = 4100;
  }

  studio::MemoryClipboard clipboard;
  SilentPrompts prompts;
  // Members are built in declaration order, so clipboard and prompts must stay declared above doc,
  // which is given references to them.
  CTavrinexDoc doc{clipboard, prompts};
  studio::TimelineLayout layout;
  studio::TimelinePicture picture;
};

void BM_RebuildFullGrid(benchmark::State& state) {
  FullProject project;
  project.picture.rebuild(project.doc, project.layout);  // fills the text cache once
  for (auto _ : state) {
    project.picture.rebuild(project.doc, project.layout);
    benchmark::DoNotOptimize(project.picture.grid());
  }
}
BENCHMARK(BM_RebuildFullGrid)->Unit(benchmark::kMillisecond);

void BM_OverlaysForNextFrame(benchmark::State& state) {
  FullProject project;
  project.picture.rebuild(project.doc, project.layout);
  // step wraps one short of the visible column count, so the current frame walks through the
  // visible columns one per iteration and never reaches the last one; only updateOverlays runs in
  // the loop, the grid being built once above.
  const int columns = project.layout.visibleColumns() - 1;
  int step = 0;
  for (auto _ : state) {
    project.doc.CurrentFrame = project.layout.firstFrame + step;
    step = (step + 1) % columns;
    benchmark::DoNotOptimize(project.picture.updateOverlays(project.doc, project.layout));
  }
}
BENCHMARK(BM_OverlaysForNextFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
