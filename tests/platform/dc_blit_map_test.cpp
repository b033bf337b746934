// The column and row tables of a block transfer hold the nearest-neighbour
// sample i * sw / dw of every drawn pixel, for every direction and clipping.

#include <gtest/gtest.h>

#include <memory>

#include "platform/dc_blit_map.h"

namespace {

struct BitmapDeleter {
  void operator()(Bitmap* b) const { delete b; }
};

// The sample of destination pixel p, or -1 outside the source.
long long expectedSample(long long p, long long origin, long long extent, long long sourceOrigin,
                         long long sourceExtent, int sourceLimit) {
  const long long dw = extent > 0 ? extent : -extent;
  const long long sw = sourceExtent > 0 ? sourceExtent : -sourceExtent;
  const long long i = extent > 0 ? p - origin : origin - 1 - p;
  if (i < 0 || i >= dw) return -1;
  const long long j = i * sw / dw;
  const long long s = sourceExtent > 0 ? sourceOrigin + j : sourceOrigin - 1 - j;
  return s >= 0 && s < sourceLimit ? s : -1;
}

// Within the picture and within areas that cut the axis anywhere (as a
// clip rectangle does), each drawn pixel samples what it samples uncut.
TEST(BlitMap, EveryPixelSamplesItsNearestSource) {
  constexpr int kLimit = 40, kSourceLimit = 13;
  std::unique_ptr<Bitmap, BitmapDeleter> dest(Bitmap::create(kLimit, 1, 32));
  std::unique_ptr<Bitmap, BitmapDeleter> source(Bitmap::create(kSourceLimit, 1, 32));
  const RECT areas[] = {{0, 0, kLimit, 1}, {3, 0, 17, 1},     {16, 0, 40, 1},
                        {25, 0, 26, 1},    {0, 0, kLimit, 1}, {30, 0, 30, 1}};
  // The areas vary fastest, so most calls reuse the table of the call before.
  for (int origin : {-7, 0, 5, 39}) {
    for (int extent : {-45, -17, -3, 1, 2, 3, 7, 13, 26, 29, 60}) {
      for (int sourceOrigin : {-2, 0, 4, 13}) {
        for (int sourceExtent : {-13, -5, 1, 4, 9, 13, 20}) {
          for (const RECT& area : areas) {
            BlitMap map;
            const bool drawn = mapBlit(*dest, area, *source, origin, 0, extent, 1, sourceOrigin, 0,
                                       sourceExtent, 1, map);
            int expectedFirst = -1, expectedLast = -1;
            for (int p = area.left; p < area.right; ++p) {
              if (expectedSample(p, origin, extent, sourceOrigin, sourceExtent, kSourceLimit) < 0) {
                continue;
              }
              if (expectedFirst < 0) expectedFirst = p;
              expectedLast = p + 1;
            }
            SCOPED_TRACE(testing::Message()
                         << area.left << ".." << area.right << ": " << origin << " " << extent
                         << " " << sourceOrigin << " " << sourceExtent);
            ASSERT_EQ(drawn, expectedFirst >= 0);
            if (!drawn) continue;
            ASSERT_EQ(map.columns.first, expectedFirst);
            ASSERT_EQ(map.columns.last, expectedLast);
            for (int p = map.columns.first; p < map.columns.last; ++p) {
              ASSERT_EQ(map.columns.source(p),
                        expectedSample(p, origin, extent, sourceOrigin, sourceExtent, kSourceLimit))
                  << "pixel " << p;
            }
          }
        }
      }
    }
  }
}

}  // namespace
