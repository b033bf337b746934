/*
 * Makes the test inputs for the codec tests in memory: byte images of BMP pictures and of 8-bit
 * WAVE sounds, score cells and labels whose values are derived from their frame, and a rich
 * project that fills an engine's cast, score and settings. written runs any writer against a
 * CMemFile and hands back the bytes, and bmpImage gets its bytes the same way through
 * memberdata::BMPWrite. fillRichProject builds on the other helpers, so the bitmaps, sound, cells
 * and labels it puts into the engine all come from them.
 */
#pragma once
// Builds small projects in memory for the persistence tests.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/cast/memberdata.h"
#include "engine/render/tavengine.h"
#include "engine/score/framedata.h"
#include "platform/file.h"

namespace fixture {

// The bytes a writer puts into a memory file.
inline std::vector<BYTE> written(const std::function<void(CFile*)>& write) {
  CMemFile file;
  write(&file);
  return file.bytes();
}

// A BMP file image of a width x height picture with a pattern, at bpp bits
// (indexed depths get a grey ramp as colour table).
inline std::vector<BYTE> bmpImage(int width, int height, int bpp, int seed = 1) {
  std::vector<RGBQUAD> colors;
  // Indexed depths get 2^bpp table entries whose first component rises from 0 to 255, whose second
  // falls, and whose third depends on seed; at 4 bits the step is 255 / 15 = 17.
  if (bpp <= 8) {
    const int count = 1 << bpp;
    for (int i = 0; i < count; ++i) {
      const BYTE v = BYTE(i * 255 / (count - 1));
      colors.push_back({v, BYTE(255 - v), BYTE((v * seed) & 0xFF), 0});
    }
  }
  HBITMAP picture = Bitmap::create(width, height, bpp, colors.data(), int(colors.size()));
  for (int y = 0; y < height; ++y) {
    BYTE* row = picture->row(y);
    // Every byte of every row, padding included, gets a pattern made from column, row and seed, so
    // two seeds give different pixels; byte 0 of row 0 with seed 1 is 31.
    for (int i = 0; i < picture->stride(); ++i) row[i] = BYTE((i * 7 + y * 13 + seed * 31) & 0xFF);
  }
  HPALETTE palette = nullptr;
  CMemFile file;
  memberdata::BMPWrite(&file, picture, palette, 0);
  // The bitmap is freed once BMPWrite has put it into the memory file.
  DeleteObject(picture);
  return file.bytes();
}

// A RIFF WAVE image: mono, 8 bits, 8000 Hz, the given number of samples.
inline std::vector<BYTE> waveImage(int samples) {
  // The 44-byte header holds a RIFF size of 36 + samples, a 16-byte PCM format chunk (format 1,
  // one channel, 8000 samples and 8000 bytes a second, a block of 1 and 8 bits), and a data chunk
  // of the given length.
  std::vector<BYTE> w;
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(BYTE(v >> (8 * i)));
  };
  auto put16 = [&](std::uint16_t v) {
    w.push_back(BYTE(v));
    w.push_back(BYTE(v >> 8));
  };
  auto tag = [&](const char* t) { w.insert(w.end(), t, t + 4); };
  tag("RIFF");
  put32(36 + samples);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);
  put16(1);
  put32(8000);
  put32(8000);
  put16(1);
  put16(8);
  tag("data");
  put32(samples);
  // A square wave around the 8-bit midpoint 128: 10 samples at 168 and then 10 at 88, which
  // repeats at 8000 / 20 = 400 Hz.
  for (int i = 0; i < samples; ++i) w.push_back(BYTE(128 + ((i % 20) < 10 ? 40 : -40)));
  return w;
}

inline itemdata cell(int frame, int member, int flags = 0, int group = 0) {
  itemdata c;
  c.frame = frame;
  c.member = member;
  c.group = group;
  // Position and width depend on the frame, so every cell can be told apart after a round trip;
  // frame 10 gives x 110, y 100 and width 43.
  c.x = 100 + frame;
  c.y = 80 + 2 * frame;
  c.width = 40 + frame % 7;
  c.height = 30;
  c.flags = flags;
  return c;
}

inline labeldata labelAt(int frame, const char* name, std::vector<int> jumps = {}, int sound = -1) {
  labeldata record;
  std::strncpy(record.name, name, labeldata::kNameSize - 1);
  // Only the first five jumps are copied, and any extra ones are ignored.
  for (std::size_t i = 0; i < jumps.size() && i < 5; ++i) record.jump[i] = jumps[i];
  record.sound = sound;
  record.frame = frame;
  return record;
}

// Every chunk non-empty: bitmaps of several depths with rotation and
// transparency, text members with decorations, sounds, labels with jumps and
// sounds, groups, straight and curve links and effects.
inline void fillRichProject(CTavEngine& engine) {
  memberdata& cast = *engine.cast;
  const int depths[] = {1, 4, 8, 24, 32};
  // Slots 0 to 4 become bitmaps of 1, 4, 8, 24 and 32 bits, growing in size from 17 × 11 to 29 ×
  // 15, each with its own seed.
  for (int i = 0; i < 5; ++i) {
    const std::vector<BYTE> image = bmpImage(17 + 3 * i, 11 + i, depths[i], i + 1);
    cast.SetMember(i, image.data(), image.size(), 0);
  }
  // Slot 3 is turned by 30 with white as its key colour, while slot 4 gets 0 for both.
  cast.SetMemberInfo(3, 30, 0x00FFFFFF);
  cast.SetMemberInfo(4, 0, 0);
  cast.SetLabeldata(2, 1);

  cast.SetTextValue(10, "abc\r\n\x93\xfa\x96\x7b");  // "abc" and 日本 in CP932
  LOGFONTA font{};
  // A negative height asks for a character height of 16, and a weight of 700 is bold.
  font.lfHeight = -16;
  font.lfWeight = 700;
  std::strcpy(font.lfFaceName, "MS Gothic");
  cast.SetTextFont(10, &font);
  cast.SetTextColor2(10, 0x0000FF, 0x00FF00, 0x404040, 0xFFFFFF);
  cast.SetTextInfo(10, 1, 2, 1);
  cast.SetTextPos(10, 1);
  // The text bitmap is rendered only after the text, font, colours and placement have been set.
  cast.MakeTextBitmap2(10);
  cast.SetTextValue(11, "Tavrin");
  cast.SetTextColor(11, 0);
  cast.MakeTextBitmap2(11);

  // The same 400-sample sound goes into wave slots 0 and 7, but only slot 0 is named and flagged.
  const std::vector<BYTE> sound = waveImage(400);
  cast.wave[0].Open(reinterpret_cast<const char*>(sound.data()), long(sound.size()));
  cast.wave[0].SetWavName("beep");
  cast.wave[0].SetFlag(1);
  cast.wave[7].Open(reinterpret_cast<const char*>(sound.data()), long(sound.size()));

  framedata& score = *engine.score;
  // Track 1 holds keyframes at 0, 10, 20 and 30. Their flags, one of which has 12 in its second
  // byte, give the links that the score round-trip test follows frame by frame.
  itemdata c = cell(0, 1, 1);
  score.Set(1, &c);
  c = cell(10, 1, 2);
  score.Set(1, &c);
  c = cell(20, 2, 2 | (12 << 8));
  score.Set(1, &c);
  c = cell(30, 3);
  score.Set(1, &c);
  c = cell(5, 4, 8);
  score.Set(2, &c);
  c = cell(15, 5, 0);
  score.Set(2, &c);
  c = cell(0, 5);
  score.BGSet(&c);
  for (int i = 0; i < 3; ++i) {
    c = cell(40 + 5 * i, i + 1);
    score.Set(3, &c);
  }
  // The cells at 40, 45 and 50 on track 3 are made into a group, the middle cell is erased, and
  // the group's own cells of member 0 and size 1000 × 1000 are put at 40 and 50.
  const int group = score.SetGroup(3, 40, 3);
  score.Erase(3, 45);
  for (auto [frame, flags] : {std::pair{40, 1}, {50, 0}}) {
    c = cell(frame, 0, flags, group);
    c.width = 1000;
    c.height = 1000;
    score.Set(3, &c);
  }

  labeldata l = labelAt(0, "start", {10, 20}, 1);
  score.LabelSet(&l);
  l = labelAt(25, "", {0}, -1);
  score.LabelSet(&l);
  l = labelAt(30, "end");
  score.LabelSet(&l);

  engine.settings->width = 800;
  engine.settings->height = 600;
  engine.settings->backColor = 0x123456;
  engine.settings->backMode = 2;
  engine.settings->speed = 3;
  engine.settings->length = 2000;
}

}  // namespace fixture
