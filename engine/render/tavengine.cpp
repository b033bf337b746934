// The engine object itself, its picture factory and its own composition of a
// frame at any output size.

#include "engine/render/tavengine.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <new>

#include "engine/cast/memberdata.h"
#include "engine/render/engine_random.h"
#include "engine/render/track_cells.h"
#include "engine/score/framedata.h"

namespace {

// Length of the tile order table; fillTileOrder puts each number 0 to 863 in it once.
constexpr int kTiles = 864;
// Entries in each of the five spot tables.
constexpr int kSpots = 10;

template <class T>
std::unique_ptr<T[]> table(int count) {
  // Value-initialised, so every entry starts at 0; null when the allocation fails, which
  // initialize checks before filling.
  return std::unique_ptr<T[]>(new (std::nothrow) T[count]());
}

// Each tile number 0 to 863 once: a draw probes forward from a random start
// to the next free number, wrapping at 864.
void fillTileOrder(std::int16_t* order) {
  bool taken[kTiles] = {};
  for (int i = 0; i < kTiles; ++i) {
    // Start at a random number, then walk forward to the first free one. At least one number is
    // always free here, so the loop ends and the result is a permutation.
    int v = engineRandom() % kTiles;
    while (taken[v]) {
      if (++v >= kTiles) v = 0;
    }
    taken[v] = true;
    order[i] = std::int16_t(v);
  }
}

// Truncation toward zero, held inside int where the value would not fit.
int truncToInt(double value) {
  // NaN becomes 0, and values beyond int's range are clamped to its ends, so the cast below never
  // sees a value that does not fit.
  if (std::isnan(value)) return 0;
  if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return int(value);
}

}  // namespace

CTavEngine::CTavEngine() { initialize(); }

// Tables first, then settings, score and cast, each released explicitly before the members are
// destroyed.
CTavEngine::~CTavEngine() {
  freeTables();
  settings.reset();
  score.reset();
  cast.reset();
}

void CTavEngine::freeTables() {
  spotRate.reset();
  spotLeft.reset();
  spotRight.reset();
  spotTop.reset();
  spotBottom.reset();
  tileOrder.reset();
}

void CTavEngine::initialize() {
  // Releases any earlier tables, so calling initialize again replaces them rather than leaking
  // them.
  freeTables();
  tileOrder = table<std::int16_t>(kTiles);
  spotRate = table<std::int32_t>(kSpots);
  spotLeft = table<std::int32_t>(kSpots);
  spotRight = table<std::int32_t>(kSpots);
  spotTop = table<std::int32_t>(kSpots);
  spotBottom = table<std::int32_t>(kSpots);

  // The tile order draws from the generator before it is reseeded from the clock below; only the
  // spot tables use the clock seed.
  if (tileOrder) fillTileOrder(tileOrder.get());
  seedEngineRandom(std::uint32_t(std::time(nullptr)));
  if (spotRate && spotLeft && spotRight && spotTop && spotBottom) {
    for (int i = 0; i < kSpots; ++i) {
      spotRate[i] = 0;
      // cx lies in 10 to 709 and halfWidth in 72 to 251. For example, cx 700 with halfWidth 100
      // gives left 600 and right min(719, 800) = 719.
      const int cx = engineRandom() % 700 + 10;
      const int halfWidth = engineRandom() % 360 / 2 + 72;
      const int cy = engineRandom() % 460 + 10;
      const int halfHeight = engineRandom() % 240 / 2 + 48;
      spotLeft[i] = std::max(0, cx - halfWidth);
      spotRight[i] = std::min(719, cx + halfWidth);
      spotTop[i] = std::max(0, cy - halfHeight);
      spotBottom[i] = std::min(479, cy + halfHeight);
    }
  }

  // Each part is null when its allocation fails, so users must check it.
  settings.reset();
  score.reset();
  cast.reset();
  settings.reset(new (std::nothrow) ProjectSettings());
  score.reset(new (std::nothrow) framedata());
  cast.reset(new (std::nothrow) memberdata());
}

HBITMAP CTavEngine::CreateScreenBuf(CDC*, int width, int height, int bitsPerPixel) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = width;
  // A top-down picture; INT_MIN has no absolute value and is refused.
  if (height == std::numeric_limits<int>::min()) return nullptr;
  // A negative height makes the rows run top-down.
  header.biHeight = -std::abs(height);
  header.biPlanes = 1;
  header.biBitCount = WORD(bitsPerPixel);
  header.biCompression = BI_RGB;
  return CreateDIBSection(header, nullptr, 0, nullptr);
}

void CTavEngine::Draw(CDC* dc, CRect area, std::int64_t frame) {
  if (!dc || !score || !settings) return;
  // Only the low 32 bits of the frame are kept, read as a signed int.
  int f = std::int32_t(std::uint32_t(std::uint64_t(frame)));
  const int last = int(score->GetUsedFrame(0));
  if (last < 1) return;
  // A stage without size cannot be scaled to the area.
  if (settings->width <= 0 || settings->height <= 0) return;

  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  const double sx = double(width) / settings->width;
  const double sy = double(height) / settings->height;

  HBITMAP work = CreateScreenBuf(dc, width, height, 32);
  if (!work) return;
  CDC memory;
  memory.CreateCompatibleDC(dc);
  HBITMAP previous = memory.SelectObject(work);
  memory.SetStretchBltMode(COLORONCOLOR);
  // The work picture starts as a copy of the area, so cells are drawn over what the target already
  // shows.
  memory.BitBlt(0, 0, width, height, dc, area.left, area.top, SRCCOPY);

  // Only frames past the last used one wrap. With last 10, frame 25 becomes 5, frame 10 stays 10,
  // and a negative frame is left as it is.
  if (last < f) f %= last;
  for (int track = kFirstCellTrack; track <= kLastCellTrack; ++track) {
    itemdata cell = visibleCell(*score, track, f);
    if (!drawableMember(cell.member)) continue;
    int x = cell.x, w = cell.width, y = cell.y, h = cell.height;
    // At scale 1 the stored values are used exactly; otherwise x 30 at sx 2.0 becomes 60,
    // truncated toward zero.
    if (sx != 1.0) {
      x = truncToInt(cell.x * sx);
      w = truncToInt(cell.width * sx);
    }
    if (sy != 1.0) {
      y = truncToInt(cell.y * sy);
      h = truncToInt(cell.height * sy);
    }
    drawTrackCell(*this, &memory, cell, cellRect(x, y, w, h, cell.flip), track, f);
  }

  dc->SetStretchBltMode(COLORONCOLOR);
  // The finished picture replaces the area; the work picture is then deselected and freed.
  dc->BitBlt(area.left, area.top, width, height, &memory, 0, 0, SRCCOPY);
  memory.SelectObject(previous);
  memory.DeleteDC();
  DeleteObject(work);
}
