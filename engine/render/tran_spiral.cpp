// The spiral: B shown inside a band that winds outwards from the centre as the
// hand of a clock sweeps round.
//
// A pixel at angle phi (clockwise from 12 o'clock, f = phi / 2pi) and squared
// distance d2 shows B in turn k with the swept angle A when
//   (phi <= A && d2 <= (f + k + 1)^2 c2) || d2 <= (k + f)^2 c2,
// the last reach being 0 for k = 0. Every rounded step of both reaches grows
// with k, so each pixel has a least turn from which each test on d2 holds:
// its outer and inner level, which depend only on the picture size and the
// number of turns and are kept between calls. A frame then shows B where
// k reaches the outer level and phi <= A, or the inner level. phi is needed
// only to find where phi <= A changes along a row: the row is cut into runs
// along which the library's angles were checked to be monotone, and in a run
// that A falls within the change is searched with a few angles from the
// library.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The pixel's angle as the rule has it, in [0, 2pi].
double angleAt(int x, int y, int W, int H) {
  double phi = std::atan2(x - W / 2.0, H / 2.0 - y);
  if (phi < 0) phi += kTwoPi;
  return phi;
}

double outerReach(double f, int k, double c2) {
  const double outer = f + k + 1;
  return outer * outer * c2;
}

double innerReach(double f, int k, double c2) {
  const double inner = k + (k > 0 ? f : 0.0);
  return inner * inner * c2;
}

// The least k in [0, last] with d2 <= reach(k), or last + 1; reach grows with
// k, so the walk from a guess ends there.
template <class Reach>
int leastTurn(double d2, int guess, int last, Reach reach) {
  int k = std::clamp(guess, 0, last + 1);
  while (k > 0 && d2 <= reach(k - 1)) --k;
  while (k <= last && !(d2 <= reach(k))) ++k;
  return k;
}

// Columns [first, end) of a row along which the angle never falls (rising)
// or never rises, with its least and greatest value.
struct AngleRun {
  int first, end;
  double low, high;
  bool rising;
};

struct RowLevels {
  int leastOuter;  // no pixel of the row shows B before this turn
  int mostInner;   // every pixel shows B from this turn on
  int firstRun, endRun;
};

constexpr int kBlock = 16;

// One level per pixel, and the least and greatest of each block of kBlock
// pixels along a row, so that a frame reads the levels only in the blocks
// where its k falls between them. Level is a byte while the turns fit, two
// bytes beyond (levels past the largest value are kept as that value: k
// stays below it, see spiralLevels).
template <class Level>
struct LevelMap {
  std::vector<Level> level, least, most;
  int width = 0, blocksPerRow = 0;

  void resize(int W, int H) {
    width = W;
    blocksPerRow = W / kBlock;
    level.resize(std::size_t(W) * H);
    least.resize(std::size_t(blocksPerRow) * H);
    most.resize(least.size());
  }
  Level* row(int y) { return level.data() + std::size_t(y) * width; }
  void summariseRow(int y) {
    const Level* levels = row(y);
    for (int j = 0; j < blocksPerRow; ++j) {
      const Level* block = levels + j * kBlock;
      const std::size_t at = std::size_t(y) * blocksPerRow + j;
      least[at] = *std::min_element(block, block + kBlock);
      most[at] = *std::max_element(block, block + kBlock);
    }
  }
};

// A row of a LevelMap.
template <class Level>
struct LevelRow {
  const Level *level, *least, *most;
  LevelRow(const LevelMap<Level>& map, int y)
      : level(map.level.data() + std::size_t(y) * map.width),
        least(map.least.data() + std::size_t(y) * map.blocksPerRow),
        most(map.most.data() + std::size_t(y) * map.blocksPerRow) {}
};

template <class Level>
struct SpiralLevels {
  int width = -1, height = -1, turns = -1;
  LevelMap<Level> outer, inner;
  std::vector<RowLevels> rows;
  std::vector<AngleRun> runs;
};

// Cuts a row's angles into monotone runs.
void addAngleRuns(const std::vector<double>& phi, std::vector<AngleRun>& runs) {
  const int W = int(phi.size());
  for (int first = 0; first < W;) {
    int end = first + 1;
    int direction = 0;  // 1 rising, -1 falling, 0 not known yet
    for (; end < W; ++end) {
      const int step = phi[end] > phi[end - 1] ? 1 : phi[end] < phi[end - 1] ? -1 : 0;
      if (step == 0) continue;
      if (direction == 0)
        direction = step;
      else if (step != direction)
        break;
    }
    const double a = phi[first], b = phi[end - 1];
    runs.push_back({first, end, std::min(a, b), std::max(a, b), direction >= 0});
    first = end;
  }
}

template <class Level>
void buildLevels(SpiralLevels<Level>& out, int W, int H, int turns) {
  const double c2 = double(W * W + H * H) / (4.0 * turns * turns);
  out.outer.resize(W, H);
  out.inner.resize(W, H);
  out.rows.resize(std::size_t(H));
  out.runs.clear();
  constexpr int kLargest = std::numeric_limits<Level>::max();
  std::vector<double> phi(static_cast<std::size_t>(W));
  for (int y = 0; y < H; ++y) {
    Level* outer = out.outer.row(y);
    Level* inner = out.inner.row(y);
    const double e = H / 2.0 - y;
    RowLevels& row = out.rows[std::size_t(y)];
    row.leastOuter = turns + 1;
    row.mostInner = 0;
    for (int x = 0; x < W; ++x) {
      const double dx = x - W / 2.0;
      phi[std::size_t(x)] = angleAt(x, y, W, H);
      const double d2 = dx * dx + e * e;
      const double f = phi[std::size_t(x)] / kTwoPi;
      const int guess = int(std::fmin(std::fmax(std::sqrt(d2 / c2) - f, 0.0), turns));
      const int o = leastTurn(d2, guess - 1, turns, [&](int k) { return outerReach(f, k, c2); });
      const int i = leastTurn(d2, guess, turns, [&](int k) { return innerReach(f, k, c2); });
      outer[x] = Level(std::min(o, kLargest));
      inner[x] = Level(std::min(i, kLargest));
      row.leastOuter = std::min(row.leastOuter, o);
      row.mostInner = std::max(row.mostInner, i);
    }
    out.outer.summariseRow(y);
    out.inner.summariseRow(y);
    row.firstRun = int(out.runs.size());
    addAngleRuns(phi, out.runs);
    row.endRun = int(out.runs.size());
  }
  out.width = W;
  out.height = H;
  out.turns = turns;
}

// Copies B where the pixel's level is at most top.
template <class Level>
void showReachedPixels(DWORD* a, const DWORD* b, const Level* level, int first, int end, Level top,
                       const DWORD* key) {
  for (int x = first; x < end; ++x)
    if (level[x] <= top && !tran::isKeyed(a[x], key)) a[x] = b[x];
}

// The same over [first, end), deciding whole blocks by their least and
// greatest level; runs of blocks that all reach are copied at once.
template <class Level>
void showReached(DWORD* a, const DWORD* b, const LevelRow<Level>& row, int first, int end,
                 Level top, const DWORD* key) {
  const int firstBlock = (first + kBlock - 1) / kBlock, endBlock = end / kBlock;
  if (firstBlock >= endBlock) return showReachedPixels(a, b, row.level, first, end, top, key);
  showReachedPixels(a, b, row.level, first, firstBlock * kBlock, top, key);
  int copyFrom = firstBlock * kBlock;  // blocks from here up to the current one all reach
  for (int j = firstBlock; j < endBlock; ++j) {
    if (row.most[j] <= top) continue;
    const int x = j * kBlock;
    tran::copySpan(a, b, copyFrom, x, end, key);
    copyFrom = x + kBlock;
    if (row.least[j] <= top) showReachedPixels(a, b, row.level, x, x + kBlock, top, key);
  }
  tran::copySpan(a, b, copyFrom, endBlock * kBlock, end, key);
  showReachedPixels(a, b, row.level, endBlock * kBlock, end, top, key);
}

template <class Level>
void drawSpiral(const EffectPictures& pic, const SpiralLevels<Level>& levels, int k, double swept,
                const DWORD* key) {
  const int W = pic.width, H = pic.height;
  const double slope = std::tan(swept);
  // k lies in [0, turns], within Level's values (see spiralLevels).
  const Level top = Level(std::clamp(k, 0, int(std::numeric_limits<Level>::max())));
  for (int y = 0; y < H; ++y) {
    const RowLevels& row = levels.rows[std::size_t(y)];
    if (k < row.leastOuter) continue;
    if (k >= row.mostInner) {
      tran::copyRow(pic, y, key);
      continue;
    }
    DWORD* rowA = pic.rowA(y);
    const DWORD* rowB = pic.rowB(y);
    const LevelRow<Level> outer(levels.outer, y), inner(levels.inner, y);
    const double e = H / 2.0 - y;
    for (int r = row.firstRun; r < row.endRun; ++r) {
      const AngleRun& run = levels.runs[std::size_t(r)];
      if (swept >= run.high) {
        showReached(rowA, rowB, outer, run.first, run.end, top, key);
      } else if (swept < run.low) {
        showReached(rowA, rowB, inner, run.first, run.end, top, key);
      } else {
        // phi <= swept holds at the run's lowest angle and changes once.
        const int cut = tran::firstChange(run.first, run.end, W / 2.0 + e * slope,
                                          [&](int x) { return angleAt(x, y, W, H) <= swept; });
        const LevelRow<Level>& before = run.rising ? outer : inner;
        const LevelRow<Level>& after = run.rising ? inner : outer;
        showReached(rowA, rowB, before, run.first, cut, top, key);
        showReached(rowA, rowB, after, cut, run.end, top, key);
      }
    }
  }
}

// The levels for the picture size and number of turns, kept between calls.
// The frame's k lies in [0, turns] (the swept angle reaches at most turns
// whole turns), below the largest byte while turns < 255, and below the
// largest two-byte value for every run short enough for its angle to be
// worked out in int.
template <class Level>
const SpiralLevels<Level>& spiralLevels(int W, int H, int turns) {
  thread_local SpiralLevels<Level> levels;
  if (levels.width != W || levels.height != H || levels.turns != turns)
    buildLevels(levels, W, H, turns);
  return levels;
}

}  // namespace

void CTavEngine::Tran_14(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int W = pic.width, H = pic.height;
  const int turns = n / 30 + 3;
  double swept = (n - s) * turns * kTwoPi / n;
  int k = 0;
  while (swept >= kTwoPi) {
    swept -= kTwoPi;
    ++k;
  }
  if (s != n && swept == 0) {
    swept = kTwoPi;
    --k;
  }
  if (turns < 255)
    drawSpiral(pic, spiralLevels<std::uint8_t>(W, H, turns), k, swept, key);
  else
    drawSpiral(pic, spiralLevels<std::uint16_t>(W, H, turns), k, swept, key);
}
