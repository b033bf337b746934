// The whole composed stage stays exactly as it was before the composition was
// made faster: the benchmark's scene (50 stretched cells, half masked, a
// quarter mirrored) over backgrounds that cover the stage or leave parts of
// it to the back colour, and a scene of cells of every size, flip and kind
// with effects under way, with members of 32, 24 and 8 bits, compared by
// checksums of every pixel of the target.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/stage_composer.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using namespace render_test;

constexpr int kStageWidth = 1600;
constexpr int kStageHeight = 1200;
constexpr int kCellWidth = 200;
constexpr int kCellHeight = 150;
constexpr DWORD kMargin = 0x00404040;  // what the target holds outside the stage

std::uint64_t checksum(const Bitmap& picture) {
  std::uint64_t h = 1469598103934665603ULL;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const DWORD p = pixelAt(picture, x, y);
      for (int i = 0; i < 4; ++i) {
        h ^= (p >> (8 * i)) & 0xFF;
        h *= 1099511628211ULL;
      }
    }
  }
  return h;
}

// Bytes with some structure, so no row loop meets only equal pixels; 8-bit
// pictures get a colour table of their own.
HBITMAP patterned(int width, int height, int bpp, unsigned seed) {
  std::vector<RGBQUAD> colors;
  for (int i = 0; bpp == 8 && i < 256; ++i) {
    colors.push_back(RGBQUAD{BYTE(i * 7 + seed), BYTE(255 - i), BYTE(i * 3), 0});
  }
  HBITMAP picture = Bitmap::create(width, height, bpp, colors.empty() ? nullptr : colors.data(),
                                   int(colors.size()));
  unsigned value = seed;
  for (int y = 0; y < height; ++y) {
    BYTE* row = picture->row(y);
    for (int i = 0; i < picture->stride(); ++i) {
      value = value * 1103515245u + 12345u;
      row[i] = BYTE(i + y + (value >> 28));
    }
  }
  return picture;
}

void put(memberdata& cast, int slot, HBITMAP picture, HBITMAP mask = nullptr) {
  memberdata::b_data2& record = cast.slotRecord(slot);
  record.source = picture;
  record.display = picture;
  record.mask = mask;
}

struct GoldenCase {
  const char* what;
  int bpp;
  int backWidth, backHeight, backMode;
  int zoom, originX, originY, canvasWidth, canvasHeight;
  std::uint64_t expected;
};

// The members every scene draws: the background (slot 0), a plain cell
// (slot 1) and a masked one (slot 2).
void putMembers(CTavEngine& engine, int bpp, int backWidth, int backHeight, int backMode,
                int backgroundFrame = 0) {
  engine.settings->width = kStageWidth;
  engine.settings->height = kStageHeight;
  engine.settings->backColor = std::int32_t(RGB(0x10, 0x20, 0x30));
  engine.settings->backMode = backMode;
  put(*engine.cast, 0, patterned(backWidth, backHeight, bpp, 1));
  put(*engine.cast, 1, patterned(kCellWidth, kCellHeight, bpp, 2));
  put(*engine.cast, 2, patterned(kCellWidth, kCellHeight, bpp, 3),
      makeMask(kCellWidth, kCellHeight,
               [](int x, int y) { return x + y < (kCellWidth + kCellHeight) / 4; }));
  itemdata background = cellOf(1, backgroundFrame, 0, 0, 0, 0);
  engine.score->BGSet(&background);
}

std::uint64_t composedChecksum(CTavEngine& engine, int frame, int zoom, int originX, int originY,
                               int canvasWidth, int canvasHeight) {
  Canvas canvas(canvasWidth, canvasHeight, kMargin);
  StageFrame request;
  request.frame = frame;
  request.zoomPercent = zoom;
  request.originX = originX;
  request.originY = originY;
  composeStageFrame(engine, &canvas.dc, request);
  return checksum(*canvas.picture);
}

std::uint64_t composed(const GoldenCase& c) {
  CTavEngine engine;
  putMembers(engine, c.bpp, c.backWidth, c.backHeight, c.backMode);
  for (int track = 1; track <= 50; ++track) {
    const int x = 150 + (track * 97) % (kStageWidth - 300);
    const int y = 112 + (track * 53) % (kStageHeight - 225);
    const bool masked = track % 2 == 0, mirrored = track % 4 == 0;
    storeCell(*engine.score, track, cellOf(masked ? 3 : 2, 0, x, y, 300, 225, 0, mirrored ? 1 : 0));
  }
  return composedChecksum(engine, 0, c.zoom, c.originX, c.originY, c.canvasWidth, c.canvasHeight);
}

// Cells of every kind the composition meets: enlarged, same size, shrunk a
// little and a lot, stretched one way and squashed the other, in all four
// flips, a third of them masked, some reaching out of the stage; each linked
// from frame 0 to 8 and composed at frame 3, over the background member or
// the back colour alone. With effects, a simple effect runs on track 17 and a
// transition on track 33.
std::uint64_t composedMixed(int bpp, bool effects, bool background, int zoom, int originX,
                            int originY, int canvasWidth, int canvasHeight) {
  CTavEngine engine;
  putMembers(engine, bpp, kStageWidth, kStageHeight, 1, background ? 3 : 0);
  const CSize sizes[] = {{300, 225}, {200, 150}, {130, 97}, {41, 23}, {640, 20}};
  constexpr int kLinked = 1;
  for (int track = 1; track <= 50; ++track) {
    const int x = (track * 131) % (kStageWidth + 100) - 50;
    const int y = (track * 71) % (kStageHeight + 60) - 30;
    const CSize size = sizes[track % 5];
    const int member = track % 3 == 0 ? 3 : 2;
    const int effect = !effects ? 0 : track == 17 ? 8 : track == 33 ? 20 * 256 : 0;
    storeCell(*engine.score, track,
              cellOf(member, 0, x, y, size.cx, size.cy, effect + kLinked, track % 4));
    storeCell(*engine.score, track,
              cellOf(effect != 0 ? 5 - member : member, 8, x, y, size.cx, size.cy, 0, track % 4));
  }
  return composedChecksum(engine, 3, zoom, originX, originY, canvasWidth, canvasHeight);
}

TEST(StageComposerGolden, WholeStageIsUnchanged) {
  const GoldenCase cases[] = {
      // The benchmark's scene: the background covers the stage.
      {"covering, 32 bits", 32, 1600, 1200, 1, 100, 0, 0, 1600, 1200, 0xcac1a97c1838a450ULL},
      {"covering, 24 bits", 24, 1600, 1200, 1, 100, 0, 0, 1600, 1200, 0x9bd88ec683c4226bULL},
      {"covering, 8 bits", 8, 1600, 1200, 1, 100, 0, 0, 1600, 1200, 0x8c6432069361b9abULL},
      // Centred and smaller than the stage: a frame of back colour around it.
      {"centred inside, 32 bits", 32, 1000, 700, 1, 100, 0, 0, 1600, 1200, 0xe594b7cf4945fc43ULL},
      {"centred inside, 24 bits", 24, 1000, 700, 1, 100, 0, 0, 1600, 1200, 0x98e8f65d3056bb39ULL},
      {"centred inside, 8 bits", 8, 1000, 700, 1, 100, 0, 0, 1600, 1200, 0xbea86fa2c7d0ec29ULL},
      // Larger than the stage: cut on both sides.
      {"centred and cut", 32, 1700, 1300, 1, 100, 0, 0, 1600, 1200, 0xcb4fa04952333abeULL},
      // Tiles whose last column and row are too thin to sample the picture.
      {"tiled with gaps", 32, 533, 1199, 2, 100, 0, 0, 1600, 1200, 0x162f295f61bd7029ULL},
      {"tiled", 24, 700, 500, 2, 100, 0, 0, 1600, 1200, 0x7545c97b816237abULL},
      {"fitted", 32, 800, 600, 3, 100, 0, 0, 1600, 1200, 0x8e38e0eca5e3a92eULL},
      // Zoomed inside a margin that only cells reaching out of the stage touch.
      {"zoomed in a margin", 32, 1600, 1200, 1, 75, 100, 60, 1500, 1100, 0x6d1587fb5a854441ULL},
      {"zoomed out of the target", 32, 1600, 1200, 1, 50, -200, -100, 700, 600,
       0x1cd808eff0ef9109ULL},
  };
  for (const GoldenCase& c : cases) {
    EXPECT_EQ(composed(c), c.expected) << c.what;
  }
}

TEST(StageComposerGolden, MixedCellsAreUnchanged) {
  struct MixedCase {
    const char* what;
    int bpp;
    bool effects, background;
    int zoom, originX, originY, canvasWidth, canvasHeight;
    std::uint64_t expected;
  };
  const MixedCase cases[] = {
      {"effects under way, 32 bits", 32, true, true, 100, 0, 0, 1600, 1200, 0xb6a185f4959183fbULL},
      {"effects under way, 24 bits", 24, true, true, 100, 0, 0, 1600, 1200, 0xe20104fdedcd2da1ULL},
      {"effects under way, 8 bits", 8, true, true, 100, 0, 0, 1600, 1200, 0x832a3419e7cc04feULL},
      {"plain cells, 32 bits", 32, false, true, 100, 0, 0, 1600, 1200, 0xbae6dde958926cd7ULL},
      {"plain cells, 24 bits", 24, false, true, 100, 0, 0, 1600, 1200, 0x7f95ea96192a9b0bULL},
      {"plain cells, 8 bits", 8, false, true, 100, 0, 0, 1600, 1200, 0xbc303ac2b27ab523ULL},
      {"plain cells on the back colour", 32, false, false, 100, 0, 0, 1600, 1200,
       0xc9becc4b7a252ce3ULL},
      {"effects on the back colour", 24, true, false, 100, 0, 0, 1600, 1200, 0xd530d5745398dfeaULL},
      {"plain cells zoomed in a margin", 32, false, true, 75, 100, 60, 1500, 1100,
       0x9cad9de4d98ced11ULL},
      {"effects zoomed out of the target", 32, true, true, 50, -200, -100, 700, 600,
       0xd79637f37475bbf0ULL},
  };
  for (const MixedCase& c : cases) {
    EXPECT_EQ(composedMixed(c.bpp, c.effects, c.background, c.zoom, c.originX, c.originY,
                            c.canvasWidth, c.canvasHeight),
              c.expected)
        << c.what;
  }
}

}  // namespace
