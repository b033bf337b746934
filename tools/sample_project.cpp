#include "tools/sample_project.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "engine/cast/memberdata.h"
#include "engine/codec/project_settings.h"
#include "engine/render/tavengine.h"
#include "engine/score/framedata.h"
#include "platform/bitmap.h"
#include "platform/encoding.h"
#include "platform/file.h"

namespace tool {

namespace {

constexpr int kStageWidth = 640;
constexpr int kStageHeight = 480;
constexpr int kLastFrame = 239;

// Cast slots (member number = slot + 1).
enum Slot { kSky, kBall, kStar, kMoon, kCardDawn, kCardDusk, kWelcome };

constexpr COLORREF kTransparentBlack = RGB(0, 0, 0);

using Shader = std::function<std::uint32_t(int x, int y)>;  // 0x00RRGGBB

// A 24-bit picture from a shader, put into the slot as a BMP file image.
void putPicture(memberdata& cast, int slot, int width, int height, const Shader& shade) {
  std::unique_ptr<Bitmap> picture(Bitmap::create(width, height, 24));
  for (int y = 0; y < height; ++y) {
    BYTE* row = picture->row(y);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t rgb = shade(x, y);
      row[3 * x] = BYTE(rgb);
      row[3 * x + 1] = BYTE(rgb >> 8);
      row[3 * x + 2] = BYTE(rgb >> 16);
    }
  }
  CMemFile image;
  memberdata::BMPWrite(&image, picture.get(), nullptr, 0);
  cast.SetMember(slot, image.bytes().data(), image.bytes().size(), 0);
}

std::uint32_t rgb(int r, int g, int b) { return std::uint32_t(r << 16 | g << 8 | b); }

// Between two colours, step of steps.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, int step, int steps) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int ca = int(a >> shift & 0xFF), cb = int(b >> shift & 0xFF);
    out |= std::uint32_t(ca + (cb - ca) * step / steps) << shift;
  }
  return out;
}

// A disc of radius r centred in a square of side 2r, shaded towards its rim.
Shader disc(int r, std::uint32_t centre, std::uint32_t rim) {
  return [=](int x, int y) {
    const int d2 = (x - r) * (x - r) + (y - r) * (y - r);
    return d2 >= r * r ? 0u : mix(centre, rim, d2, r * r);
  };
}

// A five-pointed star: inside when the point lies within the star's outline,
// tested as a polygon of ten corners in integer arithmetic.
Shader star(int side, std::uint32_t colour) {
  // Corners of a star of radius 1000 at the centre, outer and inner alternating.
  static constexpr int kCorners[10][2] = {{0, -1000},   {225, -309}, {951, -309}, {363, 118},
                                          {588, 809},   {0, 382},    {-588, 809}, {-363, 118},
                                          {-951, -309}, {-225, -309}};
  return [=](int x, int y) {
    const long px = long(x) * 2000 / side - 1000, py = long(y) * 2000 / side - 1000;
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
      const long xi = kCorners[i][0], yi = kCorners[i][1];
      const long xj = kCorners[j][0], yj = kCorners[j][1];
      if ((yi > py) == (yj > py)) continue;
      // Left of the edge's crossing at this height; the sign of dy keeps the comparison's sense.
      const long dy = yj - yi, left = (px - xi) * dy, edge = (xj - xi) * (py - yi);
      if (dy > 0 ? left < edge : left > edge) inside = !inside;
    }
    return inside ? colour : 0u;
  };
}

// A card with diagonal stripes between two colours.
Shader card(std::uint32_t a, std::uint32_t b) {
  return [=](int x, int y) { return ((x + y) / 20) % 2 ? a : mix(a, b, y, 120); };
}

void drawCast(memberdata& cast) {
  // Night sky: a vertical gradient with a sprinkling of stars.
  putPicture(cast, kSky, kStageWidth, kStageHeight, [](int x, int y) {
    const std::uint32_t h = std::uint32_t(x * 7919 + y * 104729) * 2654435761u;
    if ((h >> 22) == 0 && y < 360) return rgb(255, 255, 230);
    return mix(rgb(8, 10, 40), rgb(70, 40, 110), y, kStageHeight);
  });
  putPicture(cast, kBall, 64, 64, disc(32, rgb(255, 200, 80), rgb(220, 80, 20)));
  putPicture(cast, kStar, 80, 80, star(80, rgb(255, 230, 60)));
  putPicture(cast, kMoon, 96, 96, disc(48, rgb(250, 250, 235), rgb(190, 190, 170)));
  putPicture(cast, kCardDawn, 200, 120, card(rgb(40, 120, 220), rgb(120, 200, 255)));
  putPicture(cast, kCardDusk, 200, 120, card(rgb(220, 90, 60), rgb(255, 200, 120)));
  for (int slot : {kBall, kStar, kMoon}) cast.SetMemberInfo(slot, 0, kTransparentBlack);
  // A click on the star during full-screen playback jumps to the cards (label 1).
  cast.SetLabeldata(kStar, 1);

  cast.SetTextValue(kWelcome, platform::utf8ToCp932("タヴリンへようこそ").c_str());
  LOGFONTA font{};
  font.lfHeight = -36;
  font.lfWeight = FW_BOLD;
  font.lfCharSet = SHIFTJIS_CHARSET;
  const std::string face = platform::utf8ToCp932("ＭＳ ゴシック");
  std::strncpy(font.lfFaceName, face.c_str(), sizeof(font.lfFaceName) - 1);
  cast.SetTextFont(kWelcome, &font);
  cast.SetTextColor2(kWelcome, RGB(255, 255, 255), RGB(255, 220, 120), 0, RGB(40, 20, 80));
  cast.SetTextInfo(kWelcome, 1, 3, 2);  // gradient, shadow, outline
  cast.MakeTextBitmap2(kWelcome);
}

// A stored cell of a member; flags carry its run's link and effect.
itemdata cell(int slot, int frame, int x, int y, int width, int height, int flags = 0) {
  return storedCell(slot + 1, frame, x, y, width, height, flags);
}

constexpr int kStraight = 1;
constexpr int kCurve = 2;
constexpr int kFadeIn = 4;
constexpr int kClockTransition = 12 << 8;
constexpr int kMosaicTransition = 20 << 8;

void label(framedata& score, int frame, const char* utf8Name, std::initializer_list<int> jumps) {
  labeldata record;
  const std::string name = platform::utf8ToCp932(utf8Name);
  std::strncpy(record.name, name.c_str(), labeldata::kNameSize - 1);
  int i = 0;
  for (int jump : jumps) record.jump[i++] = jump;
  record.frame = frame;
  score.LabelSet(&record);
}

void drawScore(framedata& score) {
  itemdata sky = cell(kSky, 0, 0, 0, 0, 0, kStraight);
  score.BGSet(&sky);
  sky = cell(kSky, kLastFrame, 0, 0, 0, 0);
  score.BGSet(&sky);

  // Track 1: the moon fades in, then stays. A cell without flags ends a run,
  // so the fade covers only its own frames.
  for (itemdata c :
       {cell(kMoon, 0, 540, 100, 96, 96, kStraight | kFadeIn), cell(kMoon, 40, 540, 100, 96, 96),
        cell(kMoon, 41, 540, 100, 96, 96, kStraight), cell(kMoon, kLastFrame, 540, 100, 96, 96)}) {
    score.Set(1, &c);
  }
  // Track 2: a ball rolls across in straight lines, growing on the way back.
  for (itemdata c :
       {cell(kBall, 0, 60, 400, 64, 64, kStraight), cell(kBall, 60, 580, 400, 64, 64, kStraight),
        cell(kBall, 120, 60, 380, 96, 96)}) {
    score.Set(2, &c);
  }
  // Track 3: a star flies on a curve.
  for (itemdata c :
       {cell(kStar, 0, 90, 120, 80, 80, kCurve), cell(kStar, 40, 320, 60, 100, 100, kCurve),
        cell(kStar, 80, 560, 200, 80, 80, kCurve), cell(kStar, 120, 320, 300, 60, 60)}) {
    score.Set(3, &c);
  }
  // Track 4: two cards turn into each other by two transitions, each a run of its own.
  for (itemdata c : {cell(kCardDawn, 130, 320, 220, 200, 120, kStraight | kClockTransition),
                     cell(kCardDusk, 170, 320, 220, 200, 120),
                     cell(kCardDusk, 171, 320, 220, 200, 120, kStraight | kMosaicTransition),
                     cell(kCardDawn, 211, 320, 220, 200, 120),
                     cell(kCardDawn, 212, 320, 220, 200, 120, kStraight),
                     cell(kCardDawn, kLastFrame, 320, 220, 200, 120)}) {
    score.Set(4, &c);
  }
  // Track 5: the welcome text along the bottom all the time.
  for (itemdata c : {cell(kWelcome, 0, 320, 440, 360, 44, kStraight),
                     cell(kWelcome, kLastFrame, 320, 440, 360, 44)}) {
    score.Set(5, &c);
  }

  label(score, 0, "はじめ", {});
  label(score, 130, "カード", {});
  // At the end, start over from the beginning or from the cards, by chance.
  label(score, kLastFrame, "おわり", {0, 130});
}

}  // namespace

void buildSampleProject(CTavEngine& engine) {
  ProjectSettings& settings = *engine.settings;
  settings.width = kStageWidth;
  settings.height = kStageHeight;
  settings.backColor = RGB(0, 0, 0);
  settings.backMode = 1;
  settings.speed = 2;
  settings.length = 1000;
  drawCast(*engine.cast);
  drawScore(*engine.score);
}

}  // namespace tool
