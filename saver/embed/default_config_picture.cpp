/*
 * Draws the default picture for the configuration dialog into a 400 x 110 grid of palette indices:
 * a sky gradient with stars, a sun, two rows of hills and the name with a drop shadow. Each layer
 * covers the ones before it. The grid is then written out as an 8-bit uncompressed BMP file image
 * with a 256-entry palette, built once and shared.
 */
#include "saver/embed/default_config_picture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 110;

// Palette ranges of the picture.
constexpr int kSkyColours = 160;  // 0..159, top to bottom
constexpr int kHill = 160;        // 160..175, far to near
constexpr int kSun = 176;         // 176..191, rim to centre
constexpr int kShadow = 254;
constexpr int kWhite = 255;

struct Rgb {
  int r, g, b;
};

// Integer linear interpolation: step 0 gives a, and step == steps gives b exactly.
Rgb mix(Rgb a, Rgb b, int step, int steps) {
  return {a.r + (b.r - a.r) * step / steps, a.g + (b.g - a.g) * step / steps,
          a.b + (b.b - a.b) * step / steps};
}

std::array<Rgb, 256> palette() {
  std::array<Rgb, 256> colours{};
  // Night blue at the top, violet in the middle, a warm glow at the horizon.
  const Rgb night{16, 20, 64}, violet{104, 56, 140}, glow{250, 150, 90};
  // Indices 0..79 run from night to violet, and 80..159 from violet towards the glow. Step 79 of
  // 80 stops just short of the glow itself.
  for (int i = 0; i < kSkyColours; ++i) {
    colours[i] = i < kSkyColours / 2 ? mix(night, violet, i, kSkyColours / 2)
                                     : mix(violet, glow, i - kSkyColours / 2, kSkyColours / 2);
  }
  // The 16 hill and sun shades use step 0..15 over 15, so both ends of each ramp are reached.
  for (int i = 0; i < 16; ++i) colours[kHill + i] = mix({58, 40, 96}, {14, 18, 40}, i, 15);
  for (int i = 0; i < 16; ++i) colours[kSun + i] = mix({255, 170, 80}, {255, 244, 200}, i, 15);
  colours[kShadow] = {40, 24, 70};
  colours[kWhite] = {255, 255, 255};
  return colours;
}

// Five by seven letters of the name, one row per byte, high bit on the left.
constexpr std::array<std::uint8_t, 7> glyph(char c) {
  switch (c) {
    case 'T':
      return {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04};
    case 'A':
      return {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11};
    case 'V':
      return {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04};
    case 'R':
      return {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11};
    case 'I':
      return {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E};
    case 'N':
      return {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11};
  }
  return {};
}

using Canvas = std::array<std::array<std::uint8_t, kWidth>, kHeight>;

void drawSky(Canvas& canvas) {
  // Row y takes index y * 160 / 110, so row 0 gets 0 and row 109 gets 158.
  for (int y = 0; y < kHeight; ++y) canvas[y].fill(std::uint8_t(y * kSkyColours / kHeight));
  // A few stars in the dark part, placed by a fixed little generator.
  std::uint32_t seed = 0x7A5B1u;
  for (int i = 0; i < 40; ++i) {
    // A linear congruential step; the low 8 bits are dropped before reduction. The fixed seed
    // places the same 40 stars on every build, in the top 55 rows, and two may land on the same
    // pixel.
    seed = seed * 1103515245u + 12345u;
    const int x = int((seed >> 8) % kWidth);
    seed = seed * 1103515245u + 12345u;
    const int y = int((seed >> 8) % (kHeight / 2));
    canvas[y][x] = kWhite;
  }
}

void drawSun(Canvas& canvas) {
  constexpr int cx = 320, cy = 78, radius = 26;
  // The circle spans rows 52..104 and columns 294..346, all inside the grid; the row bound only
  // guards the bottom edge.
  for (int y = cy - radius; y <= cy + radius && y < kHeight; ++y) {
    for (int x = cx - radius; x <= cx + radius; ++x) {
      const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      if (d2 <= radius * radius)
        canvas[y][x] = std::uint8_t(kSun + 15 - d2 * 15 / (radius * radius));
    }
  }
}

// Two rows of rounded hills: piecewise parabolas, so the shape needs no floating point.
void drawHills(Canvas& canvas) {
  const struct {
    int base, height, period, shift, colour;
  } rows[] = {{92, 16, 130, 40, kHill + 4}, {102, 12, 90, 0, kHill + 12}};
  for (const auto& row : rows) {
    for (int x = 0; x < kWidth; ++x) {
      const int half = row.period / 2;
      // The x + shift term is never negative, so the remainder stays in 0..period-1.
      const int t = (x + row.shift) % row.period - half;  // -half..half-1
      // The peak is base - height at t = 0 and the valley is base at t = -half. For the far row
      // the top runs from 76 up to 92, peaking at x = 25, 155 and 285.
      const int top = row.base - row.height + row.height * t * t / (half * half);
      // Each column is filled from its top to the bottom edge, so the near row overdraws the far
      // one and both cover the sun's lower part.
      for (int y = std::max(0, top); y < kHeight; ++y) canvas[y][x] = std::uint8_t(row.colour);
    }
  }
}

void drawName(Canvas& canvas) {
  constexpr std::string_view kName = "TAVRIN";
  constexpr int scale = 4, left = 24, top = 22;
  // The shadow is drawn two pixels down and right first, so the white letters land over it.
  for (int pass = 0; pass < 2; ++pass) {  // shadow first, then the letters
    const int offset = pass == 0 ? 2 : 0;
    const std::uint8_t colour = pass == 0 ? kShadow : kWhite;
    for (std::size_t i = 0; i < kName.size(); ++i) {
      const auto rows = glyph(kName[i]);
      for (int gy = 0; gy < 7; ++gy) {
        for (int gx = 0; gx < 5; ++gx) {
          if (!(rows[gy] & (0x10 >> gx))) continue;
          for (int dy = 0; dy < scale; ++dy) {
            for (int dx = 0; dx < scale; ++dx) {
              // Letters advance 24 pixels (5 columns and a gap, times 4). The six letters with
              // their shadow fit within columns 24..165 and rows 22..51.
              const int x = left + int(i) * 6 * scale + gx * scale + dx + offset;
              const int y = top + gy * scale + dy + offset;
              canvas[y][x] = colour;
            }
          }
        }
      }
    }
  }
}

void put16(std::vector<unsigned char>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

std::vector<unsigned char> makePicture() {
  Canvas canvas{};
  drawSky(canvas);
  drawSun(canvas);
  drawHills(canvas);
  drawName(canvas);

  // 14-byte file header, 40-byte info header and 256 four-byte palette entries: 1078 bytes before
  // the pixels.
  constexpr std::uint32_t kHeaders = 14 + 40 + 256 * 4;
  // BMP rows are padded to 4 bytes; 400 is already a multiple, so no padding bytes are added here.
  constexpr std::uint32_t kStride = (kWidth + 3) / 4 * 4;
  std::vector<unsigned char> bmp;
  bmp.reserve(kHeaders + kStride * kHeight);
  bmp.push_back('B');
  bmp.push_back('M');
  // The whole file size, 1078 + 400 * 110 = 45078 bytes.
  put32(bmp, kHeaders + kStride * kHeight);
  put32(bmp, 0);
  put32(bmp, kHeaders);
  put32(bmp, 40);
  put32(bmp, kWidth);
  put32(bmp, kHeight);  // bottom-up
  put16(bmp, 1);
  put16(bmp, 8);
  put32(bmp, 0);  // no compression
  put32(bmp, kStride * kHeight);
  // The horizontal and vertical resolution fields, in pixels per metre.
  put32(bmp, 2835);
  put32(bmp, 2835);
  put32(bmp, 256);
  put32(bmp, 0);
  // Palette entries are stored blue, green, red, then a zero byte.
  for (const Rgb& c : palette()) {
    bmp.push_back(std::uint8_t(c.b));
    bmp.push_back(std::uint8_t(c.g));
    bmp.push_back(std::uint8_t(c.r));
    bmp.push_back(0);
  }
  // A positive height means rows are stored bottom-up, so the grid's last row goes first. `resize`
  // appends any padding as zeros.
  for (int y = kHeight - 1; y >= 0; --y) {
    bmp.insert(bmp.end(), canvas[y].begin(), canvas[y].end());
    bmp.resize(bmp.size() + (kStride - kWidth));
  }
  return bmp;
}

}  // namespace

const std::vector<unsigned char>& defaultConfigPicture() {
  // Built on the first call; the function-local static is initialised once even when several
  // threads call at the same time.
  static const std::vector<unsigned char> picture = makePicture();
  return picture;
}
