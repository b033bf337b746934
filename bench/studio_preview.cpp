// One preview tick at 1600 by 1200: the playback step, then the stage picture
// composed as the stage view does it, with a fade, a dissolve, a picture
// transition and a cross-blend running over a full-stage background.

#include <benchmark/benchmark.h>

#include "bench/bench_pictures.h"
#include "engine/cast/memberdata.h"
#include "engine/score/framedata.h"
#include "studio/preview/preview_player.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/stream_prompts.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/update_hints.h"
#include "studio/stage/stage_geometry.h"
#include "studio/stage/stage_renderer.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1200;
constexpr int kRunLength = 100;

class IdleHost : public studio::PreviewHost {
public:
  void startFrameTimer(int) override {}
  void stopFrameTimer() override {}
  void showFullScreen() override {}
  void hideFullScreen() override {}
};

// Repaints the off-screen stage on every stage update, as the stage view does.
class StageView : public studio::DocumentView {
public:
  explicit StageView(CTavrinexDoc& doc) : m_doc(doc) {
    m_buffer.recreate(studio::stageBufferSize(doc.StageSize, 100, doc.StageMargin));
  }
  void OnUpdate(int hint) override {
    if (hint & studio::UpdateStage) {
      studio::renderStageBuffer(m_doc, m_buffer.picture(), studio::renderZoom(m_doc));
    }
  }
  int HitTestWindow(const void*) const override { return -1; }

private:
  CTavrinexDoc& m_doc;
  studio::StageBuffer m_buffer;
};

void putPatterned(memberdata& cast, int slot, int width, int height) {
  bench::putMember(cast, slot, bench::patterned(width, height, 32, unsigned(slot) + 1));
}

// A run of a member from frame 0 to the end of the run, with the given flags.
void run(framedata& score, int track, int member, int endMember, int x, int y, int w, int h,
         int flags) {
  itemdata start = storedCell(member, 0, x, y, w, h, flags);
  itemdata end = storedCell(endMember, kRunLength, x, y, w, h);
  score.Set(track, &start);
  score.Set(track, &end);
}

void BM_PreviewTick(benchmark::State& state) {
  studio::MemoryClipboard clipboard;
  studio::StreamPrompts prompts;
  CTavrinexDoc doc(clipboard, prompts);
  doc.OnNewDocument();
  doc.settings()->width = kWidth;
  doc.settings()->height = kHeight;
  doc.refreshStageSize();
  CTavEngine& engine = *doc.engine();
  putPatterned(*engine.cast, 0, kWidth, kHeight);
  for (int slot = 1; slot <= 4; ++slot) putPatterned(*engine.cast, slot, 640, 480);
  itemdata background;
  background.member = 1;
  background.flags = 1;
  engine.score->BGSet(&background);
  run(*engine.score, 1, 2, 2, 400, 300, 640, 480, 1 | 8);         // fade out
  run(*engine.score, 2, 3, 3, 1200, 300, 640, 480, 1 | 16);       // dissolve in
  run(*engine.score, 3, 4, 5, 400, 900, 640, 480, 1 | 12 << 8);   // clock transition
  run(*engine.score, 4, 5, 2, 1200, 900, 640, 480, 1 | 24 << 8);  // cross-blend
  StageView view(doc);
  doc.addView(&view);
  IdleHost host;
  studio::PreviewPlayer player(doc, host, [] { return 0; });
  player.OnPlay();
  for (auto _ : state) {
    player.OnTimer();
    benchmark::ClobberMemory();
  }
  doc.removeView(&view);
}
BENCHMARK(BM_PreviewTick)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
