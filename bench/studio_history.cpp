// The undo history: undo and redo of a change of one 1600 × 1200 member and
// of a paste of 1000 cells, the cost a cell edit pays for recording on a full
// score, and the memory 100 cell edits hold.

#include <benchmark/benchmark.h>

#include "bench/bench_pictures.h"
#include "engine/cast/memberdata.h"
#include "engine/score/framedata.h"
#include "studio/castedit/image_member_model.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/stream_prompts.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/stage/stage_editing.h"

namespace {

constexpr int kTracks = 50;
constexpr int kFrames = 10000;
constexpr int kSpacing = 3;

struct Project {
  studio::MemoryClipboard clipboard;
  studio::StreamPrompts prompts;
  CTavrinexDoc doc{clipboard, prompts};
  framedata& score() { return *doc.engine()->score; }
};

// Every track a cell every three frames over 10000 frames, some linked;
// `spare` tracks at the end stay empty.
void fillScore(Project& project, int spare) {
  project.doc.settings()->length = kFrames;
  for (int track = 1; track <= kTracks - spare; ++track) {
    for (int i = 0; i * kSpacing < kFrames; ++i) {
      itemdata cell = storedCell(1 + (i + track) % 100, i * kSpacing, 320, 240, 32, 32,
                                 (i + track) % 3 == 0 ? kLinkStraight : 0);
      project.score().Set(track, &cell);
    }
  }
}

// Times the undo (argument 0) or the redo (1) of the document's last step;
// the other direction puts it back untimed.
void timeUndoOrRedo(benchmark::State& state, CTavrinexDoc& doc) {
  const bool undo = state.range(0) == 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!undo) doc.Undo();
    state.ResumeTiming();
    if (undo) {
      doc.Undo();
    } else {
      doc.Redo();
    }
    state.PauseTiming();
    if (undo) doc.Redo();
    state.ResumeTiming();
  }
}

// A 1600 × 1200 picture turned by 30 degrees in the image member dialog.
void BM_UndoRedoMemberTurn(benchmark::State& state) {
  Project project;
  bench::putMember(*project.doc.engine()->cast, 0, bench::patterned(1600, 1200, 32, 7));
  studio::ImageMemberModel model(project.doc, 0);
  model.setRotation(30);
  model.ok();
  timeUndoOrRedo(state, project.doc);
  state.counters["history_MB"] = double(project.doc.history().bytes()) / (1 << 20);
}
BENCHMARK(BM_UndoRedoMemberTurn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 1000 cells of a full track pasted onto the empty last track.
void BM_UndoRedoPaste1000(benchmark::State& state) {
  Project project;
  fillScore(project, 1);
  project.doc.SelectedTrack = 0;
  project.doc.SelectionStart = 0;
  project.doc.SelectionEnd = 999 * kSpacing;
  project.doc.CopyCells();
  project.doc.SelectedTrack = kTracks - 1;
  project.doc.SelectionStart = project.doc.SelectionEnd = 0;
  project.doc.PasteCells();
  if (project.score().track(kTracks).cellCount() != 1000) state.SkipWithError("paste refused");
  timeUndoOrRedo(state, project.doc);
}
BENCHMARK(BM_UndoRedoPaste1000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One arrow-key nudge of one cell on a full score, recording included.
void BM_NudgeOnFullScore(benchmark::State& state) {
  Project project;
  fillScore(project, 0);
  project.doc.SelectedTrack = 24;
  project.doc.SelectionStart = project.doc.SelectionEnd = project.doc.CurrentFrame = 4998;
  for (auto _ : state) studio::nudgeSelection(project.doc, 1, 0);
}
BENCHMARK(BM_NudgeOnFullScore)->Unit(benchmark::kMicrosecond);

// The history's memory after 100 cell edits of different kinds on a full
// score: nudges of one cell, moves of a ten-cell selection, flips.
void BM_HistoryOf100CellEdits(benchmark::State& state) {
  std::size_t bytes = 0;
  std::size_t steps = 0;
  // Timed with the filling of the score; the memory is the figure here.
  for (auto _ : state) {
    Project project;
    fillScore(project, 0);
    for (int i = 0; i < 100; ++i) {
      CTavrinexDoc& doc = project.doc;
      doc.SelectedTrack = i % kTracks;
      doc.SelectionStart = doc.CurrentFrame = (i * 97 % 3000) * kSpacing;
      doc.SelectionEnd = doc.SelectionStart + (i % 2 == 0 ? 0 : 10 * kSpacing);
      if (i % 5 == 4) {
        studio::flipCurrentCell(doc, true);
      } else {
        studio::nudgeSelection(doc, 1, 2);
      }
    }
    bytes = project.doc.history().bytes();
    steps = project.doc.history().size();
  }
  state.counters["steps"] = double(steps);
  state.counters["history_kB"] = double(bytes) / 1024;
}
BENCHMARK(BM_HistoryOf100CellEdits)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
